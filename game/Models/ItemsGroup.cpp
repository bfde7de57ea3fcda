/*
 * Writes a group as labelled JSON, without its item list.
 */
#include "Models/ItemsGroup.h"

#include "engine/core/Json.h"

std::string ItemsGroup::ToString() const { return "ItemsGroup: " + eng::json::Serialize(*this); }
