// A kill lands with weight and a key with a sparkle, drawn only: the victim
// flashes, sparks burst off it, the view shakes a few pixels for under a
// fifth of a second (never while the camera glides to a crewmate that raised
// the alarm), and a key picked up flies to the key row. The kill and the
// pickup count as before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Art/KeyFlight.h"
#include "Art/KillEffects.h"
#include "Level/CamerController.h"
#include "MainGame/KeyController.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level_fixture.h"

namespace {

using game::art::KeyFlight;
using game::art::KillEffects;

gametest::LevelFixture::Plan Room() {
  return {{
              "#############",
              "#T.........T#",
              "#...........#",
              "#..C....P...#",
              "#...........#",
              "#K..........#",
              "#############",
          },
          {100, 100},
          {{0}}};
}

class KillEffectsTest : public gametest::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    LoadLevel(Room(), R"({"enableAds":false,"timeShowButton":0,"keyRateAppearance":100})");
    StartPlay();
  }
  KillEffects& Effects() { return *Impostor().GetComponent<KillEffects>(); }
  eng::Camera& View() { return *CamerController::instance->GetComponent<eng::Camera>(); }
  // Lets the crewmate reach its task point, walks into reach and clicks the
  // kill button; true once the crewmate is dead.
  bool Kill(NpcController& npc) {
    Seconds(3);
    if (!WalkTo(npc.transform().position(), Impostor().attackDistance() - 0.3f)) return false;
    if (!runner().RunUntil([&] { return HeldButton(npc) != nullptr; }, 2)) return false;
    eng::Canvas::ForceUpdateCanvases(world());
    input().InjectClick(HeldButton(npc)->GetComponent<eng::RectTransform>()->ScreenCenter());
    return runner().RunUntil([&] { return npc.isDead; }, 3);
  }
  // With STOWAWAY_WIN_SHOTS set to a directory, saves what the screen shows
  // there, so the kill can be looked at.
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

TEST_F(KillEffectsTest, AKillFlashesBurstsAndShakesTheViewBrieflyAndOnlyByAFewPixels) {
  NpcController& npc = Crewmate(0);
  EXPECT_LT(Effects().sinceKill(), 0);
  ASSERT_TRUE(Kill(npc));
  Shot("kill");
  EXPECT_GE(Effects().sinceKill(), 0);
  EXPECT_LT(Effects().sinceKill(), 0.05);
  const eng::ParticleSystem& sparks = *Effects().sparks;
  EXPECT_GT(sparks.particleCount(), 0) << "a burst of sparks";
  EXPECT_LT(eng::Distance(sparks.transform().position(), npc.transform().position()), 0.2f) << "off the victim";

  float largest = 0;
  double lastShaken = 0;
  const double start = world().time().time;
  for (int i = 0; i < 30; ++i) {
    const float pixels = std::hypot(View().drawnOffset.x, View().drawnOffset.z) * View().PixelsPerUnit();
    largest = std::max(largest, pixels);
    if (pixels > 0) lastShaken = world().time().time - start;
    Frames(1);
  }
  EXPECT_GT(largest, 1.0f) << "the view shook";
  EXPECT_LE(largest, 5.01f) << "by a few pixels";
  EXPECT_LT(lastShaken, 0.2) << "for under a fifth of a second";
  EXPECT_EQ(View().drawnOffset, eng::Vec3{}) << "and is still again";
  EXPECT_EQ(sparks.particleCount(), 0) << "the sparks are gone by then";
  EXPECT_EQ(CrewMateManager::instance->totalCrewmate, 0) << "the kill counted as ever";
}

TEST_F(KillEffectsTest, NoShakeWhileTheCameraGlidesToAReporter) {
  NpcController& npc = Crewmate(0);
  ASSERT_TRUE(Kill(npc));
  CamerController::instance->changeTarget(npc.transform());  // as an alarm does
  Frames(1);
  EXPECT_EQ(Effects().Shake(), eng::Vec3{});
  EXPECT_EQ(View().drawnOffset, eng::Vec3{});
}

TEST_F(KillEffectsTest, APickedUpKeySparklesAndFliesIntoItsSlot) {
  KeyFlight& flight = *world().FindObjectOfType<KeyFlight>();
  KeyController* key = world().FindObjectOfType<KeyController>();
  ASSERT_TRUE(key);
  EXPECT_FALSE(flight.flying());
  EXPECT_FALSE(flight.flyingKey->gameObject().activeSelf());
  ASSERT_TRUE(WalkTo(key->transform().position(), 0.1f));
  ASSERT_TRUE(runner().RunUntil([&] { return GameConfig::playerData().numberKeys == 1; }, 2));
  Frames(1);
  EXPECT_TRUE(flight.flying());
  EXPECT_TRUE(flight.flyingKey->gameObject().activeInHierarchy());
  Seconds(0.7);
  EXPECT_FALSE(flight.flying());
  EXPECT_FALSE(flight.flyingKey->gameObject().activeSelf()) << "landed in its slot and gone";
  const eng::Vec2 landed = flight.flyingKey->GetComponent<eng::RectTransform>()->ScreenCenter();
  const eng::Vec2 slot =
      flight.keyRow->transform().GetChild(1)->gameObject().GetComponent<eng::RectTransform>()->ScreenCenter();
  EXPECT_LT((landed - slot).Length(), 2.0f) << "the first slot";
  EXPECT_EQ(GameConfig::playerData().numberKeys, 1) << "one key, counted as ever";
}

}  // namespace
