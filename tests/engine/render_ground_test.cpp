// The cached ground: static renderers under everything else are painted
// into tiles once and copied each frame. The copy must look exactly like
// drawing them (the camera here sits on whole pixels), follow the camera,
// and be painted again whenever anything static changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/GroundCache.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace eng;

namespace {

struct GroundFixture : ::testing::Test {
  std::unique_ptr<SoftwareTarget> target = SoftwareTarget::Create(Screen::kWidth, Screen::kHeight);
  RenderSystem render{target ? target->renderer() : nullptr};
  World world;
  Camera* camera = nullptr;
  std::vector<ShapeRenderer*> ground;
  ShapeRenderer* walker = nullptr;

  void SetUp() override {
    ASSERT_TRUE(target);
    world.AddSystem(render);
    GameObject& cam = world.CreateObject("Main Camera");
    cam.transform().SetPosition({0, 10, 0});
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 8;  // 80 pixels per unit: the screen's centre on whole pixels
    camera->backgroundColor = Color::Rgb(12, 14, 26);
    // Rooms of a ship, a grid of tiles, a few odd shapes; rotated and off the grid too.
    GameObject& ship = world.CreateObject("Ship");
    for (int i = 0; i < 4; ++i) {
      GameObject& f = world.CreateObject("Floor", &ship.transform());
      f.transform().SetPosition({-6.3f + 4.1f * static_cast<float>(i), 0, -3.7f + 1.9f * static_cast<float>(i)});
      ground.push_back(
          &f.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::Rect, Vec2{3.9f, 9.3f}, Color::Rgb(148, 156, 172)));
    }
    for (int r = -8; r < 8; ++r)
      for (int c = -5; c < 5; ++c) {
        if ((r + c) % 2) continue;
        GameObject& t = world.CreateObject("Tile", &ship.transform());
        t.transform().SetPosition({0.5f + static_cast<float>(c), 0, 0.5f + static_cast<float>(r)});
        auto& tile =
            t.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::Rect, Vec2{0.96f, 0.96f}, Color::Rgb(138, 146, 162));
        tile.sortingOrder = 1;
        ground.push_back(&tile);
      }
    GameObject& rug = world.CreateObject("Rug", &ship.transform());
    rug.transform().SetPosition({1.3f, 0, 2.2f});
    rug.transform().SetEulerAngles({0, 30, 0});
    auto& r =
        rug.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::RoundedRect, Vec2{2.5f, 1.4f}, Color::Rgb(120, 60, 60));
    r.sortingOrder = 2;
    r.outlineWidth = 0.08f;
    ground.push_back(&r);
    // A character over the floor, never cached.
    GameObject& c = world.CreateObject("Crewmate");
    c.transform().SetPosition({0.7f, 0, -1.2f});
    walker = &c.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::Capsule, Vec2{0.8f, 1.1f}, Color::Rgb(200, 40, 40));
    walker->sortingLayer = 2;
  }
  void TearDown() override { world.RemoveSystem(render); }

  void SetStatic(bool on) {
    for (ShapeRenderer* g : ground) g->isStatic = on;
  }
  PixelImage Draw() {
    render.Render(world);
    PixelImage p;
    EXPECT_TRUE(target->Read(p));
    return p;
  }
  // The same frame drawn directly, without the cache.
  PixelImage DrawDirect() {
    SetStatic(false);
    PixelImage p = Draw();
    SetStatic(true);
    return p;
  }
  // Pixels that differ inside an area, not only along an edge: a shape's
  // edge that falls exactly on a pixel boundary may land on either side of
  // it, as the cached picture and the screen work its corners out from
  // different offsets; anything stale or missing is an area.
  static std::size_t Differing(const PixelImage& a, const PixelImage& b) {
    EXPECT_EQ(a.rgba.size(), b.rgba.size());
    if (a.rgba.size() != b.rgba.size()) return a.rgba.size();
    const int w = a.width, h = a.height;
    auto differs = [&](int x, int y) {
      const std::size_t i =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
      return !std::equal(a.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                         a.rgba.begin() + static_cast<std::ptrdiff_t>(i + 4),
                         b.rgba.begin() + static_cast<std::ptrdiff_t>(i));
    };
    std::size_t n = 0, edges = 0;
    for (int y = 1; y + 1 < h; ++y)
      for (int x = 1; x + 1 < w; ++x) {
        if (!differs(x, y)) continue;
        ++edges;
        if ((differs(x - 1, y) || differs(x + 1, y)) && (differs(x, y - 1) || differs(x, y + 1))) ++n;
      }
    // Edges alone are a sliver of the picture.
    EXPECT_LT(edges, 2000u);
    return n;
  }
};

TEST_F(GroundFixture, CachedGroundLooksAsDrawnAndIsPaintedOnce) {
  const PixelImage direct = DrawDirect();
  EXPECT_EQ(render.ground().tilesPainted(), 0u);
  SetStatic(true);
  const PixelImage cached = Draw();
  EXPECT_EQ(Differing(cached, direct), 0u);
  const std::uint64_t painted = render.ground().tilesPainted();
  EXPECT_GT(painted, 0u);
  // Unchanged frames copy what is painted; the character still moves over it.
  walker->transform().SetPosition({-2.1f, 0, 3.3f});
  const PixelImage moved = Draw();
  EXPECT_EQ(render.ground().tilesPainted(), painted);
  EXPECT_EQ(Differing(moved, DrawDirect()), 0u);
}

TEST_F(GroundFixture, TheCameraMovesOverTheCachedGround) {
  SetStatic(true);
  Draw();
  // Whole pixels at 80 per unit: a quarter of a unit is 20 pixels.
  for (const Vec3 at : {Vec3{0.25f, 10, 0}, Vec3{-3.5f, 10, 1.75f}, Vec3{4.0f, 10, -6.25f}}) {
    camera->transform().SetPosition(at);
    const PixelImage cached = Draw();
    EXPECT_EQ(Differing(cached, DrawDirect()), 0u) << "camera at " << at.x << ", " << at.z;
  }
}

TEST_F(GroundFixture, AnyChangeToTheStaticGroundPaintsItAgain) {
  SetStatic(true);
  Draw();
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a colour", [&] { ground[1]->color = Color::Rgb(40, 160, 60); }},
      {"a move (a door in the floor sliding)",
       [&] {
         ground[2]->transform().SetPosition({1.0f, 0, 0.5f});
       }},
      {"the parent moving",
       [&] {
         ground[0]->transform().parent()->SetPosition({0.3f, 0, -0.45f});
       }},
      {"a size",
       [&] {
         ground.back()->size = {3.0f, 0.6f};
       }},
      {"one switched off", [&] { ground[5]->SetEnabled(false); }},
      {"an object hidden", [&] { ground[6]->gameObject().SetActive(false); }},
      {"the ambient light", [&] { RenderSystem::SetAmbientLight(world, Color(0.5f, 0.5f, 0.7f, 1)); }},
      {"the background", [&] { camera->backgroundColor = Color::Rgb(60, 10, 10); }},
      {"the camera's zoom", [&] { camera->orthographicSize = 10; }},
  };
  for (const Change& c : changes) {
    const std::uint64_t before = render.ground().tilesPainted();
    c.apply();
    const PixelImage cached = Draw();
    EXPECT_GT(render.ground().tilesPainted(), before) << c.what;
    EXPECT_EQ(Differing(cached, DrawDirect()), 0u) << c.what;
  }
}

}  // namespace
