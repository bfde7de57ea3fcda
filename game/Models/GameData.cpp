#include "Models/GameData.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

std::unique_ptr<GameData> GameData::LoadGameData() {
  const auto text = eng::Resources::LoadText(kResourcePath);
  // The game still runs on an empty catalog, but a broken file must not pass unnoticed.
  const std::string where = std::string("The catalog \"") + kResourcePath + "\" ";
  const std::string problem = text ? eng::Resources::JsonObjectProblem(*text) : "";
  if (!text) {
    eng::Log::Error(where + "is missing; the game runs with an empty catalog");
  } else if (!problem.empty()) {
    eng::Log::Error(where + "is unreadable (" + problem + "); the game runs with an empty catalog");
  }
  auto data = FromText(text ? std::string_view(*text) : std::string_view());
  if (text && problem.empty() && data->items.empty()) eng::Log::Error(where + "holds no items");
  return data;
}

std::unique_ptr<GameData> GameData::FromText(std::string_view text) {
  auto data = std::make_unique<GameData>();
  if (!text.empty() && !eng::json::Deserialize(text, *data)) data = std::make_unique<GameData>();
  data->InitData();
  return data;
}

const ItemData* GameData::GetItem(std::string_view itemId) const {
  for (const auto& item : items)
    if (item.id == itemId) return &item;
  return nullptr;
}

const SkillData* GameData::GetSkill(std::string_view skillId) const {
  for (const auto& skill : skills)
    if (skill.id == skillId) return &skill;
  return nullptr;
}

void GameData::InitData() {
  if (!itemsGroups.empty() && !items.empty()) {
    for (auto& group : itemsGroups) {
      group.items.clear();
      for (auto& item : items) {
        if (item.group != group.id) continue;
        group.items.push_back(&item);
        // A later group with the same id takes its items over.
        item.groupData = &group;
      }
    }
  }
  InitDefaultCharacter();
}

void GameData::InitDefaultCharacter() {
  defaultCharacter = CharacterData::CreateDefault();
  defaultItems_.clear();
  if (items.empty()) return;
  for (const auto& item : items)
    if (item.defaultItem) defaultItems_.push_back(&item);
  if (defaultItems_.empty()) return;

  // A slot with no default item of its kind is left empty rather than naming
  // an item the catalog does not make owned.
  auto firstOf = [this](ItemsGroupType type) -> std::string {
    for (const ItemData* item : defaultItems_)
      if (item->groupType() == type) return item->id;
    return {};
  };
  defaultCharacter.hat = firstOf(ItemsGroupType::HAT);
  defaultCharacter.weapon = firstOf(ItemsGroupType::WEAPON);
  defaultCharacter.pet = firstOf(ItemsGroupType::PET);
  defaultCharacter.skin = firstOf(ItemsGroupType::SKIN);
}

std::string GameData::ToString() const { return "GameData: " + eng::json::Serialize(*this); }
