/*
 * Reads an item's slot type through its group link, giving NONE while unlinked.
 */
#include "Models/ItemData.h"

#include "Models/ItemsGroup.h"
#include "engine/core/Json.h"

ItemsGroupType ItemData::groupType() const { return groupData ? groupData->type : ItemsGroupType::NONE; }

std::string ItemData::ToString() const { return "ItemData: " + eng::json::Serialize(*this); }
