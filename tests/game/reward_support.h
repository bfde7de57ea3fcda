#pragma once
// Shared set-up of the daily reward and lucky spin tests: the game launched
// from its first scene at a pinned local clock, relaunched on the same saved
// data as a restart would, and quick reads of the two screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Models/PlayerData.h"
#include "Sound/SoundManager.h"
#include "UI/DailyReward/DailyRewardControl.h"
#include "UI/LuckySpin/LuckySpinControl.h"
#include "UI/StartGame/StartGameControl.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/render/ImageIO.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "golden_picture.h"
#include "win_support.h"

namespace rewardtest {

class RewardFixture : public wintest::WinFixture {
 protected:
  void TearDown() override {
    eng::Clock::UseSystem();
    WinFixture::TearDown();
  }

  // The local clock the game reads, pinned as the driver's "clock" does.
  void Pin(const std::string& when) { ASSERT_TRUE(Run("clock " + when)); }

  // The first level's start screen, reached from the first scene, past the
  // start-of-level popups and with the analytics started.
  void Launch() {
    PlayerData& p = GameConfig::playerData();
    p.unlockedGun = true;
    p.unlockedSkillClear = true;
    p.Save();
    Load("Start");
    Frames(3);
    ASSERT_TRUE(RunUntilScene("Level_1", 2));
    Frames(2);
    ASSERT_TRUE(Shown(Ui().startGameCtrl));
  }
  // The process ends and starts again on the same saved data.
  void Restart() {
    GameFixture::ResetStatics();
    Launch();
  }

  DailyRewardControl& Daily() { return As<DailyRewardControl>(Ui().dailyRewardControl); }
  LuckySpinControl& Spin() { return As<LuckySpinControl>(Ui().luckySpinControl); }

  void OpenDaily() {
    ASSERT_TRUE(Click("DailyRewardButton"));
    Frames(1);
    ASSERT_TRUE(Shown(Daily()));
  }
  void OpenSpin() {
    ASSERT_TRUE(Click("LuckySpinButton"));
    Frames(1);
    ASSERT_TRUE(Shown(Spin()));
  }

  static bool Interactable(const eng::Ref<eng::Button>& b) { return b && b->interactable; }

  // Whether the named effect is sounding now.
  static bool Playing(const char* name) {
    for (auto& e : SoundManager::instance().gameSounds)
      if (e.name == name && e.source) return e.source->isPlaying();
    ADD_FAILURE() << "no sound " << name;
    return false;
  }

  // The analytics lines written so far.
  std::vector<eng::json::Json> AnalyticsLines() {
    std::vector<eng::json::Json> out;
    std::ifstream in(analytics().filePath());
    std::string line;
    while (std::getline(in, line))
      if (!line.empty()) out.push_back(eng::json::Json::parse(line, nullptr, false));
    return out;
  }
  int CountEvents(const std::string& name) {
    int n = 0;
    for (const auto& j : AnalyticsLines()) n += j.is_object() && j.value("name", "") == name;
    return n;
  }

  // Whether every child of `parent` with that name stands at `where`.
  static bool AllAt(const eng::Component& parent, const std::string& name, eng::Vec3 where) {
    for (const eng::Transform* child : parent.transform().children())
      if (child->gameObject().name() == name && (child->position() - where).Length() > 0.5f) return false;
    return true;
  }

  // Children of `parent` with that name (the money effect's coins).
  static int CountChildren(const eng::Component& parent, const std::string& name) {
    int n = 0;
    for (const eng::Transform* child : parent.transform().children())
      n += child->gameObject().name() == name && !child->gameObject().destroying();
    return n;
  }

  // The picture of the screen must match tests/data/golden/NAME.png; with
  // STOWAWAY_REGEN_GOLDEN=1 it is written there instead, to be looked at
  // before committing.
  void Golden(const std::string& name) {
    eng::PixelImage actual;
    ASSERT_TRUE(testsupport::DrawFrame(world(), actual));
    testsupport::ExpectGolden(actual, name);
  }
};

}  // namespace rewardtest
