// The bonus game's reward buttons sound "Magical", played one-shot, and
// nothing else: no button click on top of it.
#include <gtest/gtest.h>

#include <string>

#include "MiniGame/MiniGameUIController.h"
#include "Sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "minigame_support.h"

namespace gametest {
namespace {

class MiniGameRewardSoundTest : public MiniGameFixture {
 protected:
  MiniGameUIController& ui() { return *world().FindObjectOfType<MiniGameUIController>(); }
  static int Voices(const std::string& name) {
    for (auto& e : SoundManager::instance().gameSounds)
      if (e.name == name) return e.source ? e.source->voiceCount() : -1;
    return -1;
  }
  void FinishWith(int fruits) {
    ads().Initialize();
    StartPlaying();
    manager().numberFruits = fruits;
    manager().EndGame();
    Seconds(2.1);
    ASSERT_TRUE(ui().congratulationPanel->activeInHierarchy());
    // The panel's own "Level Up" has had its time; only the press sounds now.
    Seconds(3);
  }
};

TEST_F(MiniGameRewardSoundTest, EachRewardButtonPlaysOnlyMagical) {
  UseSettings(R"({"enableAds":false})");
  for (const char* button : {"ReceiveButton", "ViewVideoButton"}) {
    SCOPED_TRACE(button);
    LoadMiniGame(4, 500);
    FinishWith(3);
    ASSERT_EQ(Voices("Mouse Click"), 0);
    ASSERT_EQ(Voices("Magical"), 0);
    ASSERT_TRUE(Click(button));
    EXPECT_EQ(Voices("Magical"), 1);
    EXPECT_EQ(Voices("Mouse Click"), 0) << "the reward buttons play no click";
    EXPECT_EQ(GameConfig::playerData().money, 500 + 3 * (std::string(button) == "ReceiveButton" ? 10 : 20));
  }
}

}  // namespace
}  // namespace gametest
