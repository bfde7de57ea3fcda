// The level's hidden screens are readied in the spare time of the frames
// after the load. A screen so readied must look, byte for byte, as the same
// screen readied as it shows (opened before its turn, as a player may), the
// load must not ready them, and with enough frames they are all readied.
#include <functional>
#include <memory>
#include <string>

#include "Art/GeneratedSprites.h"
#include "Art/ItemArt.h"
#include "Level/UiManager.h"
#include "Models/DailyReward/PlayerDailyRewardData.h"
#include "Models/LuckySpin/LuckySpinData.h"
#include "engine/core/Clock.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "game_fixture.h"

namespace {

class ScreensAheadTest : public gametest::GameFixture {
 protected:
  std::unique_ptr<eng::SoftwareTarget> target = eng::SoftwareTarget::Create(eng::Screen::kWidth, eng::Screen::kHeight);
  eng::RenderSystem* render = nullptr;

  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(target);
    render = world().GetSystem<eng::RenderSystem>();
    ASSERT_TRUE(render);
    render->SetRenderer(target->renderer());
  }
  void TearDown() override {
    render->SetRenderer(nullptr);
    GameFixture::TearDown();
    eng::Clock::UseSystem();
  }
  void Drawn(int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      render->Render(world());
    }
  }
  eng::Canvas& Ui() { return *world().Find("UI")->GetComponent<eng::Canvas>(); }

  // Level 1 from pictures not yet made, its screens readied in the spare time
  // of two seconds of frames (or never), then `open` and its frame.
  eng::PixelImage Shown(double spare, const std::function<void()>& open, bool& readied) {
    eng::Sprites::ResetForTests();
    game::RegisterGeneratedSprites();
    game::art::RegisterItemArt();
    eng::Random::Seed(4242);
    eng::DateTime noon;
    eng::DateTime::Parse("2026-03-10 12:00:00", noon);
    eng::Clock::SetFixed(noon);
    Load("Level_1");
    Drawn(1);
    Ui().spareReadying = spare;
    Drawn(120);
    readied = !Ui().readyingLeft();
    open();
    Drawn(2);
    eng::PixelImage shot;
    EXPECT_TRUE(target->Read(shot));
    return shot;
  }
};

TEST_F(ScreensAheadTest, AScreenReadiedAheadLooksAsOneReadiedAsItShows) {
  struct Case {
    const char* screen;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"lucky spin", [] { UiManager::instance->ShowLuckySpin(&GameConfig::luckySpinData()); }},
      {"shop", [] { UiManager::instance->ShowPlayerItem(); }},
      {"daily reward", [] { UiManager::instance->ShowDailyReward(&GameConfig::playerDailyRewardData()); }},
      {"victory", [] { UiManager::instance->Victory(); }},
  };
  for (const Case& c : cases) {
    bool readied = false, early = true;
    const eng::PixelImage ahead = Shown(1e9, c.open, readied);
    EXPECT_TRUE(readied) << c.screen << ": every screen readied before it opened";
    const eng::PixelImage asShown = Shown(0, c.open, early);
    EXPECT_FALSE(early) << c.screen << ": without spare time nothing is readied";
    ASSERT_EQ(ahead.rgba.size(), asShown.rgba.size());
    EXPECT_TRUE(ahead.rgba == asShown.rgba) << c.screen << " looks otherwise when readied ahead";
  }
}

TEST_F(ScreensAheadTest, TheLoadLeavesThemAndLaterFramesReadyThemInTurn) {
  Load("Level_1");
  Drawn(1);
  EXPECT_TRUE(Ui().readyingLeft()) << "the load's frame readies none of them";
  Ui().spareReadying = 1e9;
  Drawn(2);
  EXPECT_FALSE(Ui().readyingLeft());
}

}  // namespace
