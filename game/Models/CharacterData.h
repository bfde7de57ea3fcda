#pragma once
// The loadout: one hat, pet, skin and weapon. Saved as the four item ids; the
// links to the profile's entries are rebuilt when the profile starts. An empty
// id means the slot holds nothing.
#include <string>
#include <string_view>

#include "engine/core/ListenerList.h"

class PlayerData;
class PlayerItem;

class CharacterData {
 public:
  std::string hat;
  PlayerItem* hatData = nullptr;
  std::string pet;
  PlayerItem* petData = nullptr;
  std::string skin;
  PlayerItem* skinData = nullptr;
  std::string weapon;
  PlayerItem* weaponData = nullptr;
  eng::ListenerList<CharacterData&> itemsChangedEvent;

  // hat "hat0", skin "skin0", pet "pet0", weapon "knife", nothing linked.
  static CharacterData CreateDefault();

  bool UsingItem(std::string_view itemId) const;
  // Links the four slots to the profile's entries (null where it has none).
  void Init(PlayerData& player);
  // Puts the entry into the slot of its item's group and announces the change.
  bool UseItem(PlayerItem* entry);
  void OnItemsChanged();

  std::string ToString() const;

  template <class V>
  void Fields(V& v) {
    v("hat", hat);
    v("pet", pet);
    v("skin", skin);
    v("weapon", weapon);
  }
};
