/*
 * Keeps each slot's id and its link to the profile's entry in step. Init turns the saved ids into
 * links; after that UseItem changes one slot's id and link together and tells the listeners.
 */
#include "Models/CharacterData.h"

#include "Models/ItemsGroup.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItem.h"
#include "Models/PlayerItemsManager.h"
#include "engine/core/Json.h"

CharacterData CharacterData::CreateDefault() {
  CharacterData c;
  c.hat = "hat0";
  c.skin = "skin0";
  c.pet = "pet0";
  c.weapon = "knife";
  return c;
}

bool CharacterData::UsingItem(std::string_view itemId) const {
  if (itemId.empty()) return false;  // an empty slot is not "wearing" anything
  return itemId == hat || itemId == pet || itemId == skin || itemId == weapon;
}

void CharacterData::Init(PlayerData& player) {
  PlayerItemsManager* manager = player.itemsManager();
  // Without an inventory each link becomes null, while the ids stay as they are.
  auto link = [manager](const std::string& id) { return manager ? manager->GetItem(id) : nullptr; };
  hatData = link(hat);
  petData = link(pet);
  skinData = link(skin);
  weaponData = link(weapon);
}

bool CharacterData::UseItem(PlayerItem* entry) {
  // The slot is chosen by the catalog group, so an entry not linked to an item and group is
  // refused before anything changes.
  if (!entry || entry->id.empty() || !entry->data || !entry->data->groupData) return false;
  switch (entry->data->groupData->type) {
    case ItemsGroupType::WEAPON:
      weapon = entry->id;
      weaponData = entry;
      break;
    case ItemsGroupType::HAT:
      hat = entry->id;
      hatData = entry;
      break;
    case ItemsGroupType::SKIN:
      skin = entry->id;
      skinData = entry;
      break;
    case ItemsGroupType::PET:
      pet = entry->id;
      petData = entry;
      break;
    default: return false;
  }
  // Comes after id and link are both set, so listeners see the finished loadout.
  OnItemsChanged();
  return true;
}

void CharacterData::OnItemsChanged() { itemsChangedEvent.Invoke(*this); }

std::string CharacterData::ToString() const { return "CharacterData: " + eng::json::Serialize(*this); }
