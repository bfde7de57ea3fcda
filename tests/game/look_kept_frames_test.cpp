// The software renderer leaves a frame that would draw what the last one
// drew as it is, and draws one that changed in part only where it changed.
// Over a session of the real game (the start screen, the
// shop opened and closed, the tap to play, the crew walking, a door shut and
// opened) every picture so left must equal the same frame drawn afresh, byte
// for byte, and a door moving must draw the frame again.
#include <memory>

#include "Level/UiManager.h"
#include "MainGame/DoorController.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "game_fixture.h"

namespace {

class KeptFramesTest : public gametest::GameFixture {
 protected:
  std::unique_ptr<eng::SoftwareTarget> target = eng::SoftwareTarget::Create(eng::Screen::kWidth, eng::Screen::kHeight);
  std::unique_ptr<eng::SoftwareTarget> freshTarget =
      eng::SoftwareTarget::Create(eng::Screen::kWidth, eng::Screen::kHeight);
  eng::RenderSystem fresh;
  eng::RenderSystem* render = nullptr;
  int frames = 0;
  int differingFrames = 0;

  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(target && freshTarget);
    render = world().GetSystem<eng::RenderSystem>();
    ASSERT_TRUE(render);
    render->SetRenderer(target->renderer());
    fresh.SetRenderer(freshTarget->renderer());
    fresh.keepUnchangedFrames = false;
  }
  void TearDown() override {
    render->SetRenderer(nullptr);
    fresh.SetRenderer(nullptr);
    GameFixture::TearDown();
  }

  std::uint64_t Kept() const { return render->painter().framesKept(); }

  // `n` frames of the game, each drawn both ways and compared.
  void Drawn(int n, const char* what) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      render->Render(world());
      fresh.ambientLight = render->ambientLight;
      fresh.Render(world());
      eng::PixelImage kept, drawn;
      ASSERT_TRUE(target->Read(kept));
      ASSERT_TRUE(freshTarget->Read(drawn));
      ASSERT_EQ(kept.rgba.size(), drawn.rgba.size());
      ++frames;
      if (kept.rgba != drawn.rgba) {
        ++differingFrames;
        ADD_FAILURE() << what << ": frame " << i << " left a picture unlike the one drawn afresh";
      }
    }
  }
};

TEST_F(KeptFramesTest, ASessionLooksAsDrawnAfreshFrameByFrame) {
  Load("Level_6");
  // A crewmate walks to its place; then the start screen stands still.
  Drawn(60, "the start screen");
  EXPECT_GT(Kept(), 20u) << "the still start screen is left as it is";

  ASSERT_TRUE(Click("UI/StartGame/ShopButton"));
  Drawn(40, "the shop");
  ASSERT_TRUE(Click("backButton"));
  Drawn(20, "back from the shop");

  ASSERT_TRUE(UiManager::instance);
  UiManager::instance->play();
  const std::uint64_t inParts = render->painter().framesDrawnInParts();
  Drawn(90, "the crew walking");
  EXPECT_GT(render->painter().framesDrawnInParts(), inParts + 45)
      << "most frames of the crew walking are drawn only where they changed";
  // The impostor walking about, the camera following it, then standing.
  const eng::Camera* camera = eng::Camera::main(world());
  ASSERT_TRUE(camera);
  const eng::Vec3 seenFrom = camera->transform().position();
  for (const eng::Vec2 axes : {eng::Vec2{1, 0}, eng::Vec2{0, 1}, eng::Vec2{-1, 0}, eng::Vec2{0, -1}}) {
    input().SetJoystickAxes(axes.x, axes.y);
    Drawn(20, "the impostor walking");
  }
  EXPECT_NE(camera->transform().position(), seenFrom) << "the camera followed the impostor";
  input().ClearJoystickAxes();
  Drawn(30, "the impostor coming to a stop");

  DoorController* door = nullptr;
  for (DoorController* d : world().FindObjectsOfType<DoorController>())
    if (d->canOpen && !door) door = d;
  ASSERT_TRUE(door);
  for (bool open : {!door->isOpen(), door->isOpen()}) {
    if (open)
      door->OpenDoor(false);
    else
      door->CloseDoor(false);
    Drawn(60, open ? "a door opening" : "a door shutting");
  }
  EXPECT_EQ(differingFrames, 0) << "of " << frames << " frames";
}

// The heaviest level in play: the arrows to the crew turning, the tasks
// bar filling, the impostor walking and stopping.
TEST_F(KeptFramesTest, TheLastLevelInPlayLooksAsDrawnAfresh) {
  Load("Level_30");
  Drawn(5, "the start screen");
  ASSERT_TRUE(UiManager::instance);
  UiManager::instance->play();
  const std::uint64_t inParts = render->painter().framesDrawnInParts();
  Drawn(60, "the crew walking");
  EXPECT_GT(render->painter().framesDrawnInParts(), inParts + 30);
  input().SetJoystickAxes(0.6f, -0.8f);
  Drawn(40, "the impostor walking");
  input().ClearJoystickAxes();
  Drawn(20, "the impostor standing");
  EXPECT_EQ(differingFrames, 0) << "of " << frames << " frames";
}

TEST_F(KeptFramesTest, AShutDoorIsDrawnEvenWhenNothingElseMoves) {
  Load("Level_6");
  Drawn(10, "the start screen");
  DoorController* door = nullptr;
  for (DoorController* d : world().FindObjectsOfType<DoorController>())
    if (d->canOpen && !door) door = d;
  ASSERT_TRUE(door);
  eng::PixelImage still;
  ASSERT_TRUE(target->Read(still));
  const std::uint64_t before = Kept();
  if (door->isOpen())
    door->CloseDoor(false);
  else
    door->OpenDoor(false);
  Drawn(60, "the door moving on the start screen");
  eng::PixelImage moved;
  ASSERT_TRUE(target->Read(moved));
  EXPECT_NE(moved.rgba, still.rgba) << "the door shows where it went";
  EXPECT_LT(Kept(), before + 60) << "frames of the door moving were drawn";
}

}  // namespace
