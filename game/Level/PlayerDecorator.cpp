/*
 * Dresses a character from its loadout. ApplyCharacterData hands the loadout's entries to UseItem,
 * which branches on the item's group and changes one part: weapon, hat, skin or pet. Item names
 * carry data here: their digits choose the hat model and decide whether there is a pet at all,
 * while the full name finds the skin's file or the pet's template. A part whose scene reference is
 * unset is skipped.
 */
#include "Level/PlayerDecorator.h"

#include <limits>
#include <string>

#include "Config/GameConfig.h"
#include "Level/BeanRenderer.h"
#include "Level/PlayerController.h"
#include "MainGame/PetController.h"
#include "Models/CharacterData.h"
#include "Models/ItemData.h"
#include "Models/ItemsGroup.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItem.h"
#include "Models/PlayerItemsManager.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"

// Digits are joined across gaps, so "a1b2" gives 12. Checking the limit after each digit also
// keeps the long long itself from overflowing.
int PlayerDecorator::GetIntInString(std::string_view str) {
  long long n = 0;
  for (char c : str) {
    if (c < '0' || c > '9') continue;
    n = n * 10 + (c - '0');
    // A name with a run of digits long enough to overflow names no model.
    if (n > std::numeric_limits<int>::max()) return 0;
  }
  return static_cast<int>(n);
}

void PlayerDecorator::ActiveIndexInTransform(eng::Transform& trans, int index) {
  for (int i = 0; i < trans.childCount(); ++i) trans.GetChild(i)->gameObject().SetActive(i == index);
}

bool PlayerDecorator::SkinColor(std::string_view skinName, eng::Color& out) {
  const auto text = eng::Resources::LoadText("Skins/" + std::string(skinName));
  if (!text) return false;
  const auto json = eng::json::Parse(*text);
  if (!json || !json->is_object()) return false;
  const auto it = json->find("color");
  if (it == json->end() || !it->is_array() || it->size() < 3) return false;
  float rgb[3];
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& v = (*it)[i];
    if (!v.is_number()) return false;
    rgb[i] = static_cast<float>(v.get<double>()) / 255.0f;
  }
  // Written only once all three channels have been read, so a failed call leaves the caller's
  // colour as it was. [51, 102, 255] becomes 0.2, 0.4, 1.
  out = eng::Color(rgb[0], rgb[1], rgb[2], 1);
  return true;
}

std::string PlayerDecorator::SkinPattern(std::string_view skinName) {
  const auto text = eng::Resources::LoadText("Skins/" + std::string(skinName));
  if (!text) return {};
  const auto json = eng::json::Parse(*text);
  if (!json || !json->is_object()) return {};
  const auto it = json->find("pattern");
  return it != json->end() && it->is_string() ? it->get<std::string>() : std::string();
}

void PlayerDecorator::UseItem(const ItemData* item) {
  if (!item || !item->groupData) return;
  switch (item->groupType()) {
    case ItemsGroupType::WEAPON: {
      if (!knife || !gun) return;
      const PlayerItemsManager* items = GameConfig::playerData().itemsManager();
      const PlayerItem* owned = items ? items->GetItem(item->id) : nullptr;
      // The level doubles as the child index; a weapon the player has no entry for shows the level
      // 0 model.
      const int level = owned ? owned->level : 0;
      const bool isKnife = item->name == "Knife";
      // Another weapon name ends here, before either model or the controller's weapon type is
      // touched.
      if (!isKnife && item->name != "Gun") return;
      eng::Transform& shown = isKnife ? *knife : *gun;
      (isKnife ? *gun : *knife).gameObject().SetActive(false);
      shown.gameObject().SetActive(true);
      ActiveIndexInTransform(shown, level);
      if (PlayerController::instance)
        PlayerController::instance->weaponType = isKnife ? WEAPON_TYPE::KNIFE : WEAPON_TYPE::GUN;
      return;
    }
    case ItemsGroupType::HAT: {
      if (!hatPoint) return;
      const int n = GetIntInString(item->name);
      // A name such as "Hat 3" shows the child at index 3; a name with no digits, or only zeros,
      // becomes -1 and hides all the hats.
      ActiveIndexInTransform(*hatPoint, n != 0 ? n : -1);
      return;
    }
    case ItemsGroupType::SKIN: {
      if (!skin) return;
      // Starting from the default means that a skin without a readable colour falls back to it.
      eng::Color c = defaultMaterial;
      const bool own = SkinColor(item->name, c);
      skin->color = c;
      // The print belongs to the skin's material: the default material has none.
      if (auto* bean = dynamic_cast<BeanRenderer*>(skin.Get())) {
        const std::string print = own ? SkinPattern(item->name) : std::string();
        bean->pattern = print.empty() ? eng::Sprite{} : eng::Sprites::Load(print);
      }
      return;
    }
    case ItemsGroupType::PET: {
      if (!petTrans) return;
      // The search covers the whole world, not just this character. It comes before the zero check
      // so that choosing an item that stands for no pet still removes the current one.
      for (PetController* pet : world().FindObjectsOfType<PetController>(true)) world().Destroy(pet->gameObject());
      if (GetIntInString(item->name) == 0) return;
      eng::Log::Info("Change Pet");
      world().Instantiate("Pet/" + item->name, petTrans->position(), petTrans->rotation());
      return;
    }
    case ItemsGroupType::NONE: return;
  }
}

void PlayerDecorator::ApplyCharacterData() {
  const auto& character = GameConfig::playerData().character;
  if (!character) return;
  // An empty slot is passed over, so that part keeps whatever it shows already.
  for (const PlayerItem* entry : {character->hatData, character->petData, character->skinData, character->weaponData})
    if (entry) UseItem(entry->data);
}
