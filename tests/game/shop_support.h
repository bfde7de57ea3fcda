#pragma once
// Shared set-up of the shop and upgrade screen tests: a level of the whole
// game on its start screen, with tuning values of the test's own, and quick
// reads of the impostor's worn models, the sounds and the saved profile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "Config/GameConfig.h"
#include "Level/PlayerController.h"
#include "Level/UiManager.h"
#include "Models/CharacterData.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItem.h"
#include "Models/PlayerItemsManager.h"
#include "Sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Json.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game_fixture.h"

namespace shoptest {

class ShopFixture : public gametest::GameFixture {
 protected:
  // Level 1 on its start screen, with ads on or off and `money` to spend.
  void Open(int money, bool enableAds = false, int level = 0) {
    UseSettings(std::string("{\"enableAds\":") + (enableAds ? "true" : "false") + ",\"timeShowButton\":0}");
    PlayerData& p = GameConfig::playerData();
    p.unlockedGun = true;
    p.unlockedSkillClear = true;
    p.SetLevel(level);
    p.SetMoney(money);
    // Through the first scene, so analytics has started when the level opens.
    Load("Start");
    Frames(3);
    ASSERT_EQ(scene(), "Level_" + std::to_string(level + 1));
  }

  eng::Vec2 Centre(const std::string& path) {
    eng::Canvas::ForceUpdateCanvases(world());
    eng::GameObject* o = Object(path);
    const auto* rect = o ? o->GetComponent<eng::RectTransform>() : nullptr;
    return rect ? rect->ScreenCenter() : eng::Vec2{};
  }

  static PlayerData& Profile() { return GameConfig::playerData(); }
  static PlayerItemsManager& Items() { return *Profile().itemsManager(); }
  static CharacterData& Loadout() { return *Profile().character; }
  const ItemData* Item(const std::string& id) const { return GameConfig::gameData().GetItem(id); }

  // The saved profile as the store holds it.
  eng::json::Json Saved() { return eng::json::Json::parse(store().GetString(PlayerData::SAVE_KEY), nullptr, false); }
  bool SavedOwned(const std::string& id) {
    const auto j = Saved();
    if (!j.is_object() || !j.contains("items")) return false;
    for (const auto& e : j["items"])
      if (e.value("id", "") == id) return e.value("owned", false);
    return false;
  }
  std::string SavedSlot(const char* slot) {
    const auto j = Saved();
    return j.is_object() && j.contains("character") ? j["character"].value(slot, "") : "";
  }

  // The impostor's worn model under one of its anchors that is shown, or "".
  static std::string Shown(const char* anchor) {
    eng::Transform* parent =
        PlayerController::instance ? PlayerController::instance->transform().Find(anchor) : nullptr;
    if (!parent || !parent->gameObject().activeSelf()) return "";
    for (int i = 0; i < parent->childCount(); ++i)
      if (parent->GetChild(i)->gameObject().activeSelf()) return parent->GetChild(i)->gameObject().name();
    return "";
  }

  static eng::AudioSource& Sound(const char* name) {
    for (auto& e : SoundManager::instance().gameSounds)
      if (e.name == name && e.source) return *e.source.Get();
    throw std::runtime_error(std::string("no sound ") + name);
  }
  // Lets every sound end, so the next one can be told apart.
  void Quiet() { Seconds(3); }

  eng::GameObject* Object(const std::string& path) { return world().Find(path); }
  std::string TextOf(const std::string& path) {
    eng::GameObject* o = Object(path);
    const eng::Text* t = o ? o->GetComponentInChildren<eng::Text>(true) : nullptr;
    return t ? t->text : "<none>";
  }
  bool Active(const std::string& path) { return Object(path) != nullptr; }

  // Renders what the screen shows into `out`.
  bool Render(eng::PixelImage& out) {
    auto target = eng::SoftwareTarget::Create(eng::Screen::kWidth, eng::Screen::kHeight);
    auto* render = world().GetSystem<eng::RenderSystem>();
    if (!target || !render) return false;
    render->SetRenderer(target->renderer());
    render->Render(world());
    const bool ok = target->Read(out);
    render->SetRenderer(nullptr);
    return ok;
  }
};

}  // namespace shoptest
