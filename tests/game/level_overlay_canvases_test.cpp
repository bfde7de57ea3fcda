// The level's smaller overlay pieces: the world-space kill, clean and scare
// canvases a crewmate can carry, the powers panel toggle and the display's
// two reference holders.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "Level/CleanCanvasManager.h"
#include "Level/CrewmateInfo.h"
#include "Level/CrewmateProgress.h"
#include "Level/KillCanvasManager.h"
#include "Level/PlayerPowerCanvas.h"
#include "Level/ScareCanvasManager.h"
#include "UI/InGame/InGameControl.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level_fixture.h"

using namespace gametest;

namespace {

// Two crewmates far apart, working for a long time, the impostor between;
// a third works out of sight of both, so the level goes on after two deaths.
LevelFixture::Plan TwoApart() {
  return {{
              "###############",
              "#T...........T#",
              "#.............#",
              "#.C...P.....C.#",
              "#.............#",
              "#.............#",
              "#.............#",
              "#.............#",
              "#......T......#",
              "#......C......#",
              "###############",
          },
          {100, 100, 100},
          {{0}, {1}, {2}}};
}

class OverlayCanvases : public LevelFixture {
 protected:
  // A world-space canvas on the crewmate with one button over its whole face,
  // wired to the canvas's press the way a level would wire it.
  template <typename Manager>
  Manager& Carry(NpcController& npc, const char* name) {
    eng::Canvas& canvas = eng::ui::CreateWorldCanvas(world(), name, &npc.transform(), {100, 100}, 0.01f);
    canvas.transform().SetLocalPosition({0, 0.8f, 0});
    auto& manager = canvas.gameObject().AddComponent<Manager>();
    eng::Button& press = eng::ui::CreateButton(world(), "Press", canvas.transform(), "");
    press.GetComponent<eng::RectTransform>()->Stretch();
    if constexpr (std::is_same_v<Manager, KillCanvasManager>) press.onClick.Add([&manager] { manager.Attack(); });
    if constexpr (std::is_same_v<Manager, CleanCanvasManager>) press.onClick.Add([&manager] { manager.Clean(); });
    return manager;
  }
  // The two crewmates of the top row (the third works at the bottom).
  NpcController& LeftOfTopRow() {
    NpcController* best = nullptr;
    for (NpcController* npc : Crew())
      if (npc->transform().position().z > 0 &&
          (!best || npc->transform().position().x < best->transform().position().x))
        best = npc;
    return *best;
  }
  NpcController& RightOfTopRow() {
    NpcController* best = nullptr;
    for (NpcController* npc : Crew())
      if (npc->transform().position().z > 0 &&
          (!best || npc->transform().position().x > best->transform().position().x))
        best = npc;
    return *best;
  }
  static float Facing(const eng::Component& canvas) {
    const eng::Camera* camera = eng::Camera::main(canvas.world());
    const eng::Vec3 toCamera = (camera->transform().position() - canvas.transform().position()).Normalized();
    return eng::Dot(canvas.transform().forward(), toCamera);
  }
};

TEST_F(OverlayCanvases, EveryCanvasKeepsFacingTheCamera) {
  LoadLevel(TwoApart());
  StartPlay();
  NpcController& npc = LeftOfTopRow();
  eng::Component* canvases[] = {&Carry<KillCanvasManager>(npc, "KillCanvas"),
                                &Carry<CleanCanvasManager>(npc, "CleanCanvas"),
                                &Carry<ScareCanvasManager>(npc, "ScareCanvas")};
  for (int step = 0; step < 3; ++step) {
    Seconds(1);  // the crewmate walks, the camera follows the impostor
    for (eng::Component* c : canvases) EXPECT_GT(Facing(*c), 0.999f) << c->gameObject().name() << " at step " << step;
  }
}

TEST_F(OverlayCanvases, KillCanvasPressAttacksTheCrewmateThatCarriesIt) {
  LoadLevel(TwoApart());
  StartPlay();
  Seconds(3);
  NpcController& npc = LeftOfTopRow();
  Carry<KillCanvasManager>(npc, "KillCanvas");
  ASSERT_TRUE(WalkTo(npc.transform().position(), 1.4f));
  Frames(2);
  ASSERT_TRUE(Click(npc.gameObject().name() + "/KillCanvas/Press"));
  ASSERT_TRUE(runner().RunUntil([&] { return npc.isDead; }, 3)) << "the knife lands on the carrier";
  EXPECT_FALSE(RightOfTopRow().isDead);
  Seconds(0.5);
  EXPECT_FALSE(Impostor().killing);
}

TEST_F(OverlayCanvases, CleanCanvasCleansItsBodyButNotWhileACleanHolds) {
  LoadLevel(TwoApart());
  StartPlay();
  Seconds(3);
  NpcController& first = LeftOfTopRow();
  NpcController& second = RightOfTopRow();
  Carry<CleanCanvasManager>(first, "CleanCanvas");
  Carry<CleanCanvasManager>(second, "CleanCanvas");
  first.performDead();
  second.performDead();  // both bodies far from each other's crewmate: nobody raises the alarm
  ASSERT_TRUE(WalkTo(first.transform().position(), 1.2f));
  {
    eng::LogCapture log;
    ASSERT_TRUE(Click(first.gameObject().name() + "/CleanCanvas/Press"));
    Frames(1);
    EXPECT_TRUE(log.Contains("Cleannnnnn abc"));
  }
  EXPECT_TRUE(Impostor().cleaning);
  Seconds(Impostor().timeClean + 0.5);
  ASSERT_TRUE(first.isCleaned);
  ASSERT_TRUE(Impostor().cleaning) << "held until the stick moves";

  // Without a touch of the stick the flag still holds: a press on the other
  // body's canvas does nothing.
  CleanCanvasManager* other = second.GetComponentInChildren<CleanCanvasManager>();
  ASSERT_NE(other, nullptr);
  other->Clean();
  Seconds(Impostor().timeClean + 0.5);
  EXPECT_FALSE(second.isCleaned);
}

// The start screen's "?" opens the card of powers; while it is open a tap
// anywhere else is swallowed, so play starts only once it is closed.
TEST_F(OverlayCanvases, PowersPanelOpensAndClosesFromItsButtons) {
  LoadLevel(TwoApart());
  PlayerPowerCanvas* panel = world().FindObjectOfType<PlayerPowerCanvas>(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->gameObject().activeSelf()) << "hidden until asked for";
  ASSERT_TRUE(Click("StartGame/PowersButton"));
  Frames(1);
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(GameManager::instance->currentState, GameManager::GameState::wait) << "the button does not start play";
  input().InjectClick({100, 1150});  // the start screen's empty corner, under the card's dimmer
  Frames(1);
  EXPECT_EQ(GameManager::instance->currentState, GameManager::GameState::wait) << "a tap behind the card";
  ASSERT_TRUE(Click("PlayerPower/Card/PowersCloseButton"));
  Frames(1);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  input().InjectClick({100, 1150});
  Frames(1);
  EXPECT_EQ(GameManager::instance->currentState, GameManager::GameState::play) << "the same tap, card closed";
}

TEST_F(OverlayCanvases, DisplayHoldersPointAtTheCrewCountAndTheTaskBar) {
  LoadLevel(TwoApart());
  StartPlay();
  auto* info = world().FindObjectOfType<CrewmateInfo>();
  auto* progress = world().FindObjectOfType<CrewmateProgress>();
  auto* hud = world().FindObjectOfType<InGameControl>();
  ASSERT_TRUE(info && progress && hud);
  EXPECT_EQ(info->crewmateNumberText.Get(), hud->crewmateRemaining.Get());
  EXPECT_EQ(progress->crewmateProgressSlider.Get(), hud->progressBar.Get());
  Seconds(4);
  EXPECT_EQ(info->crewmateNumberText->text, "03");
  EXPECT_GT(progress->crewmateProgressSlider->value(), 0.0f) << "the crew has started working";
}

}  // namespace
