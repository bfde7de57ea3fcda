#pragma once
// The read-only catalog: items, their groups, skills and the progression
// numbers. Loaded once from "GameData/GameData" and linked in memory: groups
// learn their items, items their group, and the new player's loadout is taken
// from the default items. Items point into the catalog's own arrays, so a
// catalog is never copied once linked.
#include <memory>
#include <string_view>
#include <vector>

#include "Models/CharacterData.h"
#include "Models/ItemData.h"
#include "Models/ItemsGroup.h"
#include "Models/SkillData.h"

class GameData {
 public:
  static constexpr const char* kResourcePath = "GameData/GameData";

  int version = 0;
  CharacterData defaultCharacter;  // loadout of a new profile; not in the JSON
  std::vector<ItemData> items;
  std::vector<SkillData> skills;
  std::vector<ItemsGroup> itemsGroups;
  int unlockWeaponUpgratingLevel = 9;
  int unlockSkillUpgratingLevel = 19;
  int startGameMoney = 100;

  GameData() = default;
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // Reads and links the catalog resource. A missing or unreadable resource
  // gives an empty catalog with the default numbers; the game goes on.
  static std::unique_ptr<GameData> LoadGameData();
  // Parses and links catalog text; an unreadable text gives the empty catalog.
  static std::unique_ptr<GameData> FromText(std::string_view text);

  // First match in catalog order (ids are compared exactly); null when none.
  const ItemData* GetItem(std::string_view itemId) const;
  const SkillData* GetSkill(std::string_view skillId) const;
  // Items flagged as default, in catalog order.
  const std::vector<const ItemData*>& defaultItems() const { return defaultItems_; }

  std::string ToString() const;

  template <class V>
  void Fields(V& v) {
    v("version", version);
    v("items", items);
    v("skills", skills);
    v("itemsGroups", itemsGroups);
    v("unlockWeaponUpgratingLevel", unlockWeaponUpgratingLevel);
    v("unlockSkillUpgratingLevel", unlockSkillUpgratingLevel);
    v("startGameMoney", startGameMoney);
  }

 private:
  void InitData();
  void InitDefaultCharacter();

  std::vector<const ItemData*> defaultItems_;
};
