#pragma once
// Shared set-up of the tests of what follows a win: a level scene of the
// whole game with tuning values of the test's own, and quick reads of the
// screen switcher's screens.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

#include "Config/GameConfig.h"
#include "Level/UiManager.h"
#include "Models/PlayerData.h"
#include "UI/GamePlayUIControl.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game_fixture.h"

namespace wintest {

struct Tuning {
  bool enableAds = false;
  int bonusLevelMultiplier = 5;
  int numberLevelShowAds = 3;
  float timeShowButton = 1;
  int bonusMoneyLevel = 100;
  int bonusViewVideoMoneyLevel = 300;
};

class WinFixture : public gametest::GameFixture {
 protected:
  static void Use(const Tuning& t) {
    UseSettings("{\"enableAds\":" + std::string(t.enableAds ? "true" : "false") + ",\"timeShowButton\":" +
                std::to_string(t.timeShowButton) + ",\"bonusMoneyLevel\":" + std::to_string(t.bonusMoneyLevel) +
                ",\"bonusViewVideoMoneyLevel\":" + std::to_string(t.bonusViewVideoMoneyLevel) +
                ",\"bonusLevelMultiplier\":" + std::to_string(t.bonusLevelMultiplier) +
                ",\"numberLevelShowAds\":" + std::to_string(t.numberLevelShowAds) + "}");
  }

  // The level scene of profile level `level`, past its start-of-level popups.
  void StartLevel(int level) {
    PlayerData& p = GameConfig::playerData();
    p.unlockedGun = true;
    p.unlockedSkillClear = true;
    p.SetLevel(level);
    Load("Level_" + std::to_string(level + 1));
    Frames(2);
  }

  // The object, or the end of the test run when it is missing: the screens
  // under test are always built.
  template <class T>
  static T& Must(T* p) {
    if (!p) {
      ADD_FAILURE() << "a screen or manager is missing";
      std::abort();
    }
    return *p;
  }
  static GamePlayUIControl& Ui() { return Must(Switcher()); }
  static UiManager& Manager() { return Must(UiManager::instance.Get()); }
  template <class View, class R>
  static View& As(const R& ref) {
    return Must(ref.template As<View>().Get());
  }

  static GamePlayUIControl* Switcher() {
    return UiManager::instance ? UiManager::instance->GetComponent<GamePlayUIControl>() : nullptr;
  }
  template <class View>
  static bool Shown(const eng::Ref<View>& view) {
    return view && view->gameObject().activeInHierarchy();
  }
  static bool Shown(const eng::GameObject& o) { return o.activeInHierarchy(); }
  static bool Shown(const eng::Component& c) { return c.gameObject().activeInHierarchy(); }

  // With STOWAWAY_WIN_SHOTS set to a directory, saves what the screen shows
  // there, so the screens can be looked at.
  void Shot(const std::string& name) {
    const char* dir = std::getenv("STOWAWAY_WIN_SHOTS");
    if (!dir) return;
    auto target = eng::SoftwareTarget::Create(eng::Screen::kWidth, eng::Screen::kHeight);
    auto* render = world().GetSystem<eng::RenderSystem>();
    if (!target || !render) return;
    render->SetRenderer(target->renderer());
    render->Render(world());
    target->SavePng(std::string(dir) + "/" + name + ".png");
    render->SetRenderer(nullptr);
  }
};

}  // namespace wintest
