#pragma once
// The screen kit: the game's theme (colours, anchors, sizes), the widget
// helpers every screen builder is written with, and the particle presets of
// the scenes. A builder keeps only its layout; how a card, a label or a
// button looks is decided here, once. The theme and the widgets live in
// Utilities/UI (ScreenTheme.h, ScreenWidgets.h), where the components that
// add a widget at run time reach them too; this header gathers them for the
// builders, with the pieces only scenes use.
//
// Building a screen with it:
//   1. A full screen is `kit::Screen(world, "Name", canvas)`: a stretched
//      backdrop (the reward dim unless given another colour). Add the screen's
//      control to `screen.gameObject()` and build its children under
//      `screen.transform()`.
//   2. Every widget is placed on its parent by an anchor (`kit::kTop`,
//      `kit::kCentre`, ...), an offset from that anchor and a size, pivoting on
//      its centre; the five-argument `kit::Place` names another pivot.
//   3. Pick the widget for the job: `Card` (a rounded panel, placed) or `Panel`
//      (unplaced, for stretching), `Label` (bold text), `Icon` (a sprite that
//      keeps its aspect and lets presses through), `Button` (a rounded button
//      whose first text is its caption), `SlabButton` (the big reward button
//      with a lip), `LinkButton` (a caption without a background), `Group`
//      (an empty rectangle to hold others), `Row` (lay children side by side).
//   4. Wire the control's fields to the widgets the helpers return, under the
//      names the scripted driver and the bot use (the object names given here).
//   5. Captions changed later go through `ButtonExt::SetTextButton`.
// Colours and sizes come from the theme; add a theme entry instead of writing
// a colour into a builder.
#include <functional>
#include <string_view>

#include "Utilities/UI/ScreenTheme.h"
#include "Utilities/UI/ScreenWidgets.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"

namespace eng {
class ParticleSystem;
}  // namespace eng

namespace kit {

// --- templates ----------------------------------------------------------------
// Registers `build` under `path` unless the world has a template there
// already: the screens built again into the same world keep the first.
void KeepTemplate(eng::World& world, std::string_view path, const std::function<eng::GameObject&(eng::World&)>& build);
// The coin a money effect flies to the money counter: a coin picture of
// `size` that lets presses through.
eng::GameObject& FlyingCoin(eng::World& world, float size);

// --- scene pieces --------------------------------------------------------------
// A flat shape drawn on the floor plane, sorted by layer and order in layer.
eng::ShapeRenderer& Shape(eng::GameObject& holder, eng::ShapeRenderer::Shape shape, Vec2 size, Color color, int layer,
                          int order = 0);

// --- particle presets ---------------------------------------------------------
struct ParticlePreset {
  // What changes over a particle's life, from its birth to its death.
  struct Range {
    float from = 0, to = 0;
  };
  int burstCount = 0;  // at once when it starts
  float rate = 0;      // then per second
  bool looping = true;
  bool playOnAwake = false;
  float lifetime = 1;
  float spawnRadius = 0;
  Range speed;  // world units per second
  Range size;   // diameters in world units
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  int sortingLayer = 0;
};
// Slow white stars drifting through space, from the start.
inline constexpr ParticlePreset kStarfield{
    60, 20, true, true, 4, 8, {0.2f, 0.8f}, {0.08f, 0.08f}, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0), 0};
// The faint puffs a walking crewmate leaves behind.
inline constexpr ParticlePreset kSmokeTrail{
    0, 10, true, false, 0.5f, 0, {0.1f, 0.3f}, {0.18f, 0.04f}, Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0), 1};
// The sparks a kill knocks off its victim, once.
inline constexpr ParticlePreset kKillSparks{18,
                                            0,
                                            false,
                                            false,
                                            0.45f,
                                            0.12f,
                                            {1.5f, 4.0f},
                                            {0.16f, 0.03f},
                                            Color(1, 0.35f, 0.3f, 0.95f),
                                            Color(1, 0.85f, 0.5f, 0),
                                            2};
eng::ParticleSystem& AddParticles(eng::GameObject& holder, const ParticlePreset& preset);

}  // namespace kit
