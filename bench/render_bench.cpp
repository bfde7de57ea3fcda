// Cost of drawing a level-like frame at 720 x 1280 with the software
// renderer: floors and walls, twenty characters, a world-space button, the
// heads-up display with texts, buttons and bars.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace eng;

// Keeps the characters moving, so that a frame is not a redraw of unchanged positions. The stride
// is 0.02 per update whatever the frame time, while the heading turns one radian a second; at 60
// frames a second that is a circle of radius about 1.2, closed in some 377 frames.
struct Walker : Component {
  float phase = 0;
  void Update() override {
    phase += world().time().deltaTime;
    const Vec3 p = transform().position();
    transform().SetPosition({p.x + 0.02f * std::cos(phase), p.y, p.z + 0.02f * std::sin(phase)});
  }
};

// Builds the one scene that both benchmarks share, so that their results differ by the drawing and
// not by the content. Change it and both figures move.
void BuildLevel(World& w) {
  GameObject& cam = w.CreateObject("Main Camera");
  cam.transform().SetPosition({0, 20, 0});
  cam.AddComponent<Camera>().orthographicSize = 9;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 4; ++j) {
      GameObject& tile = w.CreateObject("Floor");
      // Tiles of 3.9 on a pitch of 4 leave gaps of 0.1; the centres run from -6 to 6 in x and from
      // -10 to 10 in z.
      tile.transform().SetPosition({-6.0f + 4.0f * static_cast<float>(j), 0, -10.0f + 4.0f * static_cast<float>(i)});
      tile.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::Rect, Vec2{3.9f, 3.9f},
                                       (i + j) % 2 ? Color::Rgb(110, 118, 130) : Color::Rgb(95, 102, 115));
    }
  for (int i = 0; i < 12; ++i) {
    GameObject& wall = w.CreateObject("Wall");
    // Even walls go to z = -6 and odd ones to 6, so along either side they stand 3 apart.
    wall.transform().SetPosition({-8.0f + 1.5f * static_cast<float>(i), 0, (i % 2) ? 6.0f : -6.0f});
    wall.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::Rect, Vec2{1.4f, 0.4f}, Color::Rgb(50, 55, 70))
        .sortingLayer = 1;
  }
  // Painted in code, so no image file is needed: squares of 4 pixels in two greys. Pixel (5, 0)
  // gives 1 + 0, which is odd, and takes the darker one. The four vents share this sprite.
  Sprite vent = Sprites::Register("Bench/Vent", 32, 32, [](int x, int y) {
    return ((x / 4 + y / 4) % 2) ? Color::Rgb(40, 40, 45) : Color::Rgb(80, 80, 90);
  });
  for (int i = 0; i < 4; ++i) {
    GameObject& v = w.CreateObject("Vent");
    v.transform().SetPosition({-5.0f + 3.3f * static_cast<float>(i), 0, 2});
    v.AddComponent<SpriteRenderer>(vent, Vec2{1.2f, 1.2f}).sortingLayer = 1;
  }
  // Remembers the first crewmate, to which the world-space button is tied below.
  Transform* first = nullptr;
  for (int i = 0; i < 20; ++i) {
    GameObject& c = w.CreateObject("Crewmate");
    if (!first) first = &c.transform();
    c.transform().SetPosition({-6.0f + 0.6f * static_cast<float>(i), 0, -8.0f + 0.8f * static_cast<float>(i)});
    auto& body = c.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::Capsule, Vec2{0.8f, 1.1f},
                                               Color(0.2f + 0.04f * static_cast<float>(i), 0.3f, 0.8f, 1));
    body.sortingLayer = 2;
    body.outlineWidth = 0.07f;
    // Starting phases one radian apart send the walkers off in different directions.
    c.AddComponent<Walker>().phase = static_cast<float>(i);
    // A child of the crewmate, so it moves along without a Walker of its own; the sorting order of
    // 1 puts it over the body, which is on the same layer.
    GameObject& visor = w.CreateObject("Visor", &c.transform());
    visor.transform().SetLocalPosition({0.15f, 0.1f, 0.2f});
    auto& v =
        visor.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::Ellipse, Vec2{0.5f, 0.3f}, Color::Rgb(150, 210, 230));
    v.sortingLayer = 2;
    v.sortingOrder = 1;
  }
  GameObject& smoke = w.CreateObject("Smoke");
  auto& ps = smoke.AddComponent<ParticleSystem>();
  // Looping, so that smoke is still being emitted however many iterations the benchmark runs.
  ps.looping = true;
  ps.rate = 30;
  ps.Play();
  Canvas& kill = ui::CreateWorldCanvas(w, "KillCanvas", first, {120, 60}, 0.008f);
  ui::CreateButton(w, "Kill", kill.transform(), "KILL", Color::Rgb(220, 30, 30), {1, 1, 1, 1}, 30)
      .GetComponent<RectTransform>()
      ->Stretch();

  Canvas& hud = ui::CreateCanvas(w, "Hud");
  Image& bar = ui::CreateImage(w, "Bar", hud.transform(), Color(0, 0, 0, 0.55f));
  // Anchored to both top corners, so the width given is added to the parent's: 0 spans it fully.
  // The progress bar below uses -80 to be 80 narrower, and -135 to sit 15 under this bar of 120.
  bar.GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120});
  ui::CreateText(w, "Level", bar.transform(), "Level 12", 44, {1, 1, 1, 1}, TextAnchor::MiddleLeft)
      .GetComponent<RectTransform>()
      ->Stretch(30, 300, 0, 0);
  ui::CreateText(w, "Remaining", bar.transform(), "08", 44, {1, 0.8f, 0.2f, 1}, TextAnchor::MiddleRight)
      .GetComponent<RectTransform>()
      ->Stretch(400, 30, 0, 0);
  Slider& s = ui::CreateSlider(w, "Progress", hud.transform(), Color(0, 0, 0, 0.5f), Color::Rgb(80, 220, 90));
  s.GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -135}, {-80, 26});
  s.SetValue(0.4f);
  for (int i = 0; i < 3; ++i) {
    Button& b = ui::CreateButton(w, "Action" + std::to_string(i), hud.transform(),
                                 i == 0   ? "USE"
                                 : i == 1 ? "VENT"
                                          : "KILL");
    // Stacked up from the bottom right corner at 40, 190 and 340; at 130 high they leave gaps of
    // 20.
    b.GetComponent<RectTransform>()->Place({1, 0}, {1, 0}, {1, 0}, {-30, 40 + 150.0f * static_cast<float>(i)},
                                           {180, 130});
    if (Image* img = b.GetComponent<Image>()) img->shape = Image::Shape::RoundedRect;
  }
}

void BM_RenderedFrame720x1280(benchmark::State& state) {
  // Must outlive the render system, which draws with the renderer taken from it; being declared
  // first, it is destroyed last.
  auto target = SoftwareTarget::Create(Screen::kWidth, Screen::kHeight);
  if (!target) {
    state.SkipWithError("no software renderer");
    return;
  }
  RenderSystem render(target->renderer());
  UiSystem ui;
  {
    World world;
    world.AddSystem(ui);
    world.AddSystem(render);
    BuildLevel(world);
    // One step and one drawn frame before the timer starts, so that first-frame work is not
    // measured.
    world.Step(1.0f / 60);
    render.Render(world);
    for (auto _ : state) {
      // The frame is written out in its parts so that Render comes after the update and before the
      // end of the frame. BM_HeadlessFrame makes the same three calls, which keeps the two
      // comparable.
      world.BeginFrame(1.0f / 60);
      render.Render(world);
      world.EndOfFrame();
    }
    // Divided by the frames the render system has drawn, not by the iterations, because the
    // warm-up frame's triangles are in the total too.
    state.counters["triangles/frame"] = benchmark::Counter(static_cast<double>(render.painter().trianglesDrawn()) /
                                                           static_cast<double>(render.framesDrawn()));
    // Both systems are taken out while they and the world still exist; the world then ends with
    // this block, before either of them.
    world.RemoveSystem(render);
    world.RemoveSystem(ui);
  }
}
BENCHMARK(BM_RenderedFrame720x1280)->Unit(benchmark::kMillisecond);

// The same frame without a renderer: what headless runs and the bot pay.
void BM_HeadlessFrame(benchmark::State& state) {
  // Built without a renderer, so no target has to be created and this benchmark has no reason to
  // skip.
  RenderSystem render;
  UiSystem ui;
  World world;
  world.AddSystem(ui);
  world.AddSystem(render);
  BuildLevel(world);
  world.Step(1.0f / 60);
  for (auto _ : state) {
    world.BeginFrame(1.0f / 60);
    render.Render(world);
    world.EndOfFrame();
  }
  world.RemoveSystem(render);
  world.RemoveSystem(ui);
}
// In microseconds, while the drawn frame is reported in milliseconds: convert before comparing.
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
