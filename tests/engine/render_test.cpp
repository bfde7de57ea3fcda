/*
 * Draws small worlds into memory and checks them by the colour of single pixels and by counters
 * for rasterised text, generated sprite pixels and particles. Most tests build objects in the
 * fixture's world, render it with Draw and ask At for colours, so a change to the world shows in
 * At only after another Draw. Expected coordinates rest on the fixture's camera: the world's
 * origin lands on pixel (360, 640), world x runs right and world z runs up, at 80 pixels per unit.
 * The camera projection and the headless renderer are tested without the fixture, as they need no
 * picture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

using namespace eng;

namespace {

// Channels are ints although the picture stores bytes, so the stream operator below prints numbers
// in a failed check instead of characters. Equality is exact in all four channels, with no
// tolerance.
struct Rgba {
  int r, g, b, a;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};
std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// A world drawn into an off-screen 720 x 1280 picture by the software renderer.
struct RenderFixture : ::testing::Test {
  // Declared before the render system, which borrows this target's SDL renderer: members are built
  // in this order and destroyed in reverse, so the renderer outlives its user. If creation fails,
  // the render system gets null and SetUp's assertion stops the test.
  std::unique_ptr<SoftwareTarget> target = SoftwareTarget::Create(Screen::kWidth, Screen::kHeight);
  RenderSystem render{target ? target->renderer() : nullptr};
  World world;
  Camera* camera = nullptr;
  PixelImage picture;

  void SetUp() override {
    ASSERT_TRUE(target);
    world.AddSystem(render);
    GameObject& cam = world.CreateObject("Main Camera");
    cam.transform().SetPosition({0, 10, 0});
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 8;  // 80 pixels per unit
    camera->backgroundColor = {0, 0, 0, 1};
  }
  // Takes the system out of the world while both still exist; the render system is a member here,
  // not something the world made.
  void TearDown() override { world.RemoveSystem(render); }

  // Leaves its result in the picture member, because a gtest ASSERT can only be used in a function
  // returning void.
  void Draw() {
    render.Render(world);
    ASSERT_TRUE(target->Read(picture));
  }
  // Screen coordinates, y up.
  Rgba At(int x, int y) const {
    // Rows are stored from the top while y counts from the bottom, so y = 0 reads row 1279. Four
    // bytes per pixel. x must stay within 0 to 719 and y within 0 to 1279, as nothing is clamped.
    const std::size_t i =
        (static_cast<std::size_t>(Screen::kHeight - 1 - y) * Screen::kWidth + static_cast<std::size_t>(x)) * 4;
    return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2], picture.rgba[i + 3]};
  }
  ShapeRenderer& Shape(const std::string& name, Vec3 pos, ShapeRenderer::Shape s, Vec2 size, Color c) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(pos);
    return o.AddComponent<ShapeRenderer>(s, size, c);
  }
};

}  // namespace

TEST(RenderCamera, ProjectsTheFloorTopDown) {
  World world;
  GameObject& o = world.CreateObject("Camera");
  o.transform().SetPosition({3, 12, -2});
  Camera& cam = o.AddComponent<Camera>();
  cam.orthographicSize = 6.4f;  // 100 pixels per unit
  EXPECT_EQ(Camera::main(world), &cam);
  // One unit right of the camera and two units up the screen, hence +100 and +200 pixels. World y
  // only gives depth: 12 - 1 = 11.
  const Vec3 s = cam.WorldToScreenPoint({4, 1, 0});
  EXPECT_NEAR(s.x, 360 + 100, 1e-3f);
  EXPECT_NEAR(s.y, 640 + 200, 1e-3f);
  EXPECT_NEAR(s.z, 11, 1e-4f) << "depth below the camera";
  // The way back needs the depth kept in s.z; it is what restores the height of 1.
  const Vec3 back = cam.ScreenToWorldPoint(s);
  EXPECT_NEAR(back.x, 4, 1e-4f);
  EXPECT_NEAR(back.y, 1, 1e-4f);
  EXPECT_NEAR(back.z, 0, 1e-4f);
  // The camera's own spot is the screen centre, whatever its rotation.
  o.transform().SetEulerAngles({90, 30, 0});
  const Vec3 c = cam.WorldToScreenPoint({3, 0, -2});
  EXPECT_NEAR(c.x, 360, 1e-3f);
  EXPECT_NEAR(c.y, 640, 1e-3f);

  // The main camera is the first enabled one.
  Camera& second = world.CreateObject("Second").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(world), &cam);
  cam.SetEnabled(false);
  EXPECT_EQ(Camera::main(world), &second);
  // The first camera is still disabled, so once this one is gone there is no main camera at all.
  world.Destroy(second.gameObject());
  world.Step(0.01f);
  EXPECT_EQ(Camera::main(world), nullptr);
}

TEST_F(RenderFixture, LayersPutCharactersOverFloorsAndAmbientTintsTheWorld) {
  // Made first, drawn last: the character's layer is above the floor's.
  ShapeRenderer& body = Shape("Crewmate", {0, 0, 0}, ShapeRenderer::Shape::Ellipse, {1, 1}, {0, 0, 1, 1});
  body.sortingLayer = 1;
  Shape("Floor", {0, 0, 0}, ShapeRenderer::Shape::Rect, {4, 4}, {1, 0, 0, 1});
  // Covers x from 400 to 480 on the screen, beginning where the character's circle of radius 40
  // ends, so the pixel at 440 shows the rug against the floor alone.
  ShapeRenderer& rug = Shape("Rug", {1, 0, 0}, ShapeRenderer::Shape::Rect, {1, 1}, {0, 1, 0, 1});
  rug.sortingOrder = 1;
  Draw();
  EXPECT_EQ(At(360, 640), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(At(360 + 80, 640), (Rgba{0, 255, 0, 255})) << "higher order in the same layer";
  EXPECT_EQ(At(360 - 120, 640 + 120), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(360 - 200, 640), (Rgba{0, 0, 0, 255})) << "outside the floor";

  // The power-retry darkness: ambient light multiplies world colours, not the UI.
  RenderSystem::SetAmbientLight(world, Color(55.0f / 255, 55.0f / 255, 55.0f / 255, 0));
  // A full red channel becomes 255 * 55 / 255 = 55. The light's alpha of 0 must not reach the
  // picture: the floor is still expected to be opaque.
  Canvas& canvas = ui::CreateCanvas(world, "Canvas");
  Image& badge = ui::CreateImage(world, "Badge", canvas.transform(), {1, 1, 1, 1});
  badge.GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50});
  Draw();
  EXPECT_EQ(At(360 - 120, 640 + 120), (Rgba{55, 0, 0, 255}));
  EXPECT_EQ(At(10, 10), (Rgba{255, 255, 255, 255}));
  // Opts this one shape out of the darkness, so its blue returns to 255 while the light stays as
  // set.
  body.affectedByAmbient = false;
  Draw();
  EXPECT_EQ(At(360, 640), (Rgba{0, 0, 255, 255}));
}

TEST_F(RenderFixture, ShapesCoverTheirArea) {
  // A concave L-shaped room floor.
  ShapeRenderer& room = Shape("Room", {0, 0, 0}, ShapeRenderer::Shape::Polygon, {}, {1, 1, 1, 1});
  // Both arms are one unit thick. The notch is probed at world (1, 1), inside the shape's bounding
  // box but outside its outline, so filling the box would fail.
  room.SetPoints({{-2, -2}, {2, -2}, {2, -1}, {-1, -1}, {-1, 2}, {-2, 2}});
  ShapeRenderer& pill = Shape("Pill", {0, 0, 5}, ShapeRenderer::Shape::Capsule, {3, 1}, {1, 1, 0, 1});
  pill.sortingLayer = 1;
  Draw();
  EXPECT_EQ(At(360 - 120, 640 + 120).r, 255) << "inside the L's upright";
  EXPECT_EQ(At(360 + 120, 640 - 120).r, 255) << "inside the L's foot";
  EXPECT_EQ(At(360 + 80, 640 + 80).r, 0) << "the notch stays empty";
  // Capsule 3 x 1 units at z = 5: round ends, 240 x 80 pixels.
  EXPECT_EQ(At(360 + 115, 640 + 400), (Rgba{255, 255, 0, 255}));
  // The round end is centred 80 pixels from the middle with a radius of 40. This point is 35
  // across and 35 up from that centre, about 49 away, so it is outside, though a plain 240 x 80
  // rectangle would cover it.
  EXPECT_EQ(At(360 + 115, 640 + 400 + 35), (Rgba{0, 0, 0, 255})) << "the corner is rounded off";
  EXPECT_EQ(At(360, 640 + 400 + 35), (Rgba{255, 255, 0, 255}));
}

TEST_F(RenderFixture, ImagesFillByAmountAndMethod) {
  Canvas& canvas = ui::CreateCanvas(world, "Canvas");
  Image& bar = ui::CreateImage(world, "Bar", canvas.transform(), {1, 1, 1, 1});
  // Spans x from 100 to 300, so a quarter is 50 pixels: lit up to 150 when filled from the left,
  // lit from 250 when filled from the right. The probes at 140, 160 and 260 sit at least 10 pixels
  // clear of those limits.
  bar.GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 40});
  bar.type = Image::Type::Filled;
  bar.fillAmount = 0.25f;
  Image& timer = ui::CreateImage(world, "Timer", canvas.transform(), {0, 1, 0, 1});
  // The pivot is the middle here, so the square spans 300 to 500 both ways and each probe lies in
  // the centre of one quarter.
  timer.GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 400}, {200, 200});
  timer.type = Image::Type::Filled;
  timer.fillMethod = Image::FillMethod::Radial360;
  timer.fillOrigin = 2;  // from the top, clockwise
  timer.fillAmount = 0.25f;
  Draw();
  EXPECT_EQ(At(140, 120).r, 255);
  EXPECT_EQ(At(160, 120).r, 0);
  EXPECT_EQ(At(450, 450).g, 255) << "upper right quarter";
  EXPECT_EQ(At(350, 450).g, 0);
  EXPECT_EQ(At(450, 350).g, 0);
  bar.fillOrigin = 1;  // from the right
  timer.fillAmount = 0.75f;
  Draw();
  EXPECT_EQ(At(140, 120).r, 0);
  EXPECT_EQ(At(260, 120).r, 255);
  EXPECT_EQ(At(450, 350).g, 255);
  EXPECT_EQ(At(350, 350).g, 255);
  EXPECT_EQ(At(350, 450).g, 0) << "the last quarter is still empty";
  // An empty bar must draw nothing; this same pixel was lit in the draw before.
  bar.fillAmount = 0;
  Draw();
  EXPECT_EQ(At(260, 120).r, 0);
}

TEST_F(RenderFixture, UnchangedTextIsRasterisedOnce) {
  Canvas& canvas = ui::CreateCanvas(world, "Canvas");
  Text& label = ui::CreateText(world, "Label", canvas.transform(), "Level 5", 40, {1, 1, 1, 1});
  label.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 100});
  Draw();
  const std::uint64_t first = render.textCache().rasterizations();
  EXPECT_EQ(first, 1u);
  int lit = 0;
  // Walks the row through the label's middle over its full 400 pixels. The threshold skips faint
  // glyph edges, and the low count avoids depending on the exact letter shapes.
  for (int x = 160; x < 560; ++x)
    if (At(x, 640).r > 128) ++lit;
  EXPECT_GT(lit, 20) << "the glyphs are drawn";
  for (int i = 0; i < 5; ++i) Draw();
  label.color = {1, 0, 0, 1};  // a colour change reuses the glyphs
  Draw();
  EXPECT_EQ(render.textCache().rasterizations(), first);
  label.text = "Level 6";
  Draw();
  EXPECT_EQ(render.textCache().rasterizations(), first + 1);
}

TEST_F(RenderFixture, SpritesComeFromCodeOrContentAndMissingOnesAreVisible) {
  // Counts calls to the pixel function, one per pixel. It must still be 0 after registering and
  // loading, and exactly 4 x 2 = 8 after the draw, so the pixels are made once.
  int generated = 0;
  Sprite made = Sprites::Register("Test/Half", 4, 2, [&](int x, int) {
    ++generated;
    return x < 2 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1);
  });
  EXPECT_EQ(generated, 0) << "pixels wait until needed";
  EXPECT_EQ(Sprites::Load("Test/Half"), made);
  EXPECT_EQ(made.width(), 4);

  // A PNG under the content root, found by its path without extension.
  const std::string oldRoot = Resources::Root();
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "render_sprites";
  std::filesystem::create_directories(root / "UI" / "Shop");
  PixelImage png{2, 1, {0, 255, 0, 255, 255, 255, 255, 255}};
  ASSERT_TRUE(ImageIO::SavePng((root / "UI" / "Shop" / "hat 1.png").string(), png));
  Resources::SetRoot(root.string());
  Sprite fromFile = Sprites::Load("UI/Shop/hat 1");
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile.width(), 2);
  EXPECT_EQ(Sprites::Pixels(fromFile), png.rgba);

  LogCapture logs;
  EXPECT_FALSE(Sprites::Load("UI/Shop/nothing"));
  EXPECT_TRUE(logs.Lines().empty()) << "a plain miss is the caller's to report";
  // Asking twice must give the same placeholder and only one log line, so a sprite requested again
  // and again doesn't flood the log.
  Sprite p1 = Sprites::LoadOrPlaceholder("UI/Shop/nothing");
  Sprite p2 = Sprites::LoadOrPlaceholder("UI/Shop/nothing");
  EXPECT_TRUE(p1.isPlaceholder());
  EXPECT_EQ(p1, p2);
  EXPECT_EQ(logs.Count("Missing sprite: UI/Shop/nothing"), 1);
  Resources::SetRoot(oldRoot);

  GameObject& o = world.CreateObject("Sign");
  // Each sprite pixel covers one unit, or 80 screen pixels, so the red half spans x from 200 to
  // 360 and the blue half from 360 to 520.
  o.AddComponent<SpriteRenderer>(made, Vec2{4, 2});
  GameObject& q = world.CreateObject("Missing");
  q.transform().SetPosition({0, 0, 4});
  q.AddComponent<SpriteRenderer>(p1, Vec2{2, 2});
  Draw();
  EXPECT_EQ(generated, 8);
  EXPECT_EQ(At(360 - 80, 640), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(360 + 80, 640), (Rgba{0, 0, 255, 255}));
  // Which colour the corner cell has is left open; what matters is that it differs from the spot
  // 40 pixels to its right.
  const Rgba corner = At(360 - 75, 640 + 320 + 75);
  EXPECT_TRUE(corner == (Rgba{255, 0, 255, 255}) || corner == (Rgba{0, 0, 0, 255})) << corner;
  EXPECT_NE(At(360 - 75, 640 + 320 + 75), At(360 - 35, 640 + 320 + 75)) << "a checkerboard";
}

TEST_F(RenderFixture, ParticleBurstsPlayAndStop) {
  GameObject& o = world.CreateObject("Smoke");
  ParticleSystem& ps = o.AddComponent<ParticleSystem>();
  ps.burstCount = 10;
  ps.lifetime = 0.5f;
  ps.duration = 0.2f;
  EXPECT_FALSE(ps.isPlaying());
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 10);
  world.Step(0.1f);
  Draw();
  world.Step(0.3f);
  // At 0.4 seconds the duration of 0.2 is over, but particles live for 0.5, and a burst counts as
  // playing until the last one dies. The next step, to 0.7, ends it.
  EXPECT_TRUE(ps.isPlaying()) << "particles still alive";
  world.Step(0.3f);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);

  // A looping trail emits while playing; Stop lets the last ones fade.
  ps.looping = true;
  ps.rate = 20;
  ps.burstCount = 0;
  ps.Play();
  // Half a second at 20 per second gives about 10 particles; the check asks only for more than 5.
  // This also runs past the duration of 0.2, which must not end a looping system.
  for (int i = 0; i < 10; ++i) world.Step(0.05f);
  EXPECT_GT(ps.particleCount(), 5);
  ps.Stop();
  // Unlike the burst above, a stopped system reports not playing at once, even with particles
  // still fading. The 0.6 seconds that follow outlast their lifetime of 0.5.
  EXPECT_FALSE(ps.isPlaying());
  for (int i = 0; i < 12; ++i) world.Step(0.05f);
  EXPECT_EQ(ps.particleCount(), 0);
}

// A trail slower than the frames emits on the frames its carry reaches a
// whole particle, and none past its cap.
TEST_F(RenderFixture, ASlowTrailCarriesPartsOfAParticleOver) {
  GameObject& o = world.CreateObject("Trail");
  ParticleSystem& ps = o.AddComponent<ParticleSystem>();
  ps.looping = true;
  ps.rate = 8;
  ps.burstCount = 0;
  ps.lifetime = 100;
  ps.maxParticles = 4;
  ps.Play();
  // Counts are read before each step. A step adds 8 * 0.0625 = 0.5 of a particle, so a new one
  // appears every second step. Both numbers are exact in binary, so the carry never drifts. The
  // last entry would be 5 without the cap of 4, and the long lifetime keeps deaths out of the
  // count.
  const int expected[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
  for (int n : expected) {
    EXPECT_EQ(ps.particleCount(), n);
    o.transform().SetPosition(o.transform().position() + Vec3{1, 0, 0});
    world.Step(0.0625f);
  }
}

TEST(RenderHeadless, DrawsNothingButLaysOutAndMeasures) {
  RenderSystem render;  // no SDL renderer
  World world;
  world.AddSystem(render);
  Canvas& canvas = ui::CreateCanvas(world, "Canvas");
  Text& t = ui::CreateText(world, "T", canvas.transform(), "Hello", 30);
  world.CreateObject("Floor").AddComponent<ShapeRenderer>();
  render.Render(world);
  EXPECT_EQ(render.framesDrawn(), 0u);
  // Text must be measurable without an SDL renderer, so layout gives real sizes even where nothing
  // can be drawn.
  EXPECT_GT(t.PreferredWidth(), 30);
  world.RemoveSystem(render);
}
