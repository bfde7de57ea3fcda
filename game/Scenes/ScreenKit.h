#pragma once
// The screen kit: the game's theme (colours, anchors, sizes), the widget
// helpers every screen builder is written with, and the particle presets of
// the scenes. A builder keeps only its layout; how a card, a label or a
// button looks is decided here, once.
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
// Colours and sizes come from the theme below; add a theme entry instead of
// writing a colour into a builder.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {
class Button;
class Component;
class ParticleSystem;
class RectTransform;
class Transform;
class World;
}  // namespace eng

namespace kit {

using eng::Color;
using eng::Vec2;

// --- theme: colours ---------------------------------------------------------
inline constexpr Color kInk = Color::Rgb(255, 255, 255);           // captions and body text
inline constexpr Color kAccent = Color::Rgb(255, 200, 40);         // titles and counters during play
inline constexpr Color kGold = Color::Rgb(255, 205, 40);           // reward titles and amounts
inline constexpr Color kHudPanel = Color::Rgb(20, 24, 44, 200);    // the bars over the level
inline constexpr Color kPopupPanel = Color::Rgb(20, 24, 44, 230);  // a panel opened over play
inline constexpr Color kBonusPanel = Color::Rgb(20, 24, 44, 210);
inline constexpr Color kBonusCard = Color::Rgb(32, 38, 68);
inline constexpr Color kDim = Color::Rgb(8, 12, 30, 230);    // backdrop of the reward screens
inline constexpr Color kCard = Color::Rgb(36, 44, 80, 235);  // cards on the reward screens
inline constexpr Color kBar = Color::Rgb(58, 66, 104);       // the track of progress bars and the money bar
inline constexpr Color kGreen = Color::Rgb(45, 190, 95);     // claim, watch-and-get
inline constexpr Color kOrange = Color::Rgb(245, 140, 35);
inline constexpr Color kGrey = Color::Rgb(110, 118, 140);    // the plain, lesser choice
inline constexpr Color kBlue = Color::Rgb(60, 150, 230);     // shop, retry
inline constexpr Color kUpgrade = Color::Rgb(230, 120, 30);  // upgrade, power retry
inline constexpr Color kDanger = Color::Rgb(220, 70, 70);    // close
// The action buttons over the characters: one colour per kind of action.
inline constexpr Color kKillAction = Color::Rgb(210, 36, 48);
inline constexpr Color kCleanAction = Color::Rgb(40, 140, 235);
inline constexpr Color kVentAction = Color::Rgb(60, 165, 95);
inline constexpr Color kDoorAction = Color::Rgb(240, 160, 20);
inline constexpr Color kScareAction = Color::Rgb(150, 70, 210);
inline constexpr Color kDangerPanel = Color::Rgb(170, 24, 32, 235);  // the banner of a coming loss
inline constexpr Color kGlow = Color::Rgb(255, 210, 60, 70);         // the halo behind a won item
inline constexpr Color kClear = Color(0, 0, 0, 0);
inline constexpr Color kLink = Color(1, 1, 1, 0.8f);               // captions of link buttons
inline constexpr Color kMoneyBar = Color::Rgb(58, 66, 104, 240);   // the money display in a reward screen's corner
inline constexpr Color kMask = Color(0.02f, 0.03f, 0.08f, 0.62f);  // dims a reward that cannot be taken yet
inline constexpr Color kPill = Color::Rgb(30, 20, 60, 215);        // behind an amount on a bright picture
inline constexpr Color kDisc = Color(1, 1, 1, 0.9f);               // behind an item's icon on a bright picture

// --- theme: anchors ---------------------------------------------------------
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};
inline constexpr Vec2 kBottomLeft{0, 0};
inline constexpr Vec2 kBottomRight{1, 0};

// --- theme: sizes -----------------------------------------------------------
inline constexpr float kCardCorner = 28;     // a card's rounded corners
inline constexpr float kButtonCorner = 26;   // a menu button's rounded corners
inline constexpr int kButtonFont = 30;       // a menu button's caption
inline constexpr int kSlabFont = 44;         // a slab button's caption
inline constexpr float kSlabCorner = 0.32f;  // a slab button's corners, as a share of its height

// --- widgets ------------------------------------------------------------------
eng::RectTransform& Rect(eng::Component& c);
// On the parent at `anchor` + `position`, pivoting on the widget's centre.
void Place(eng::Component& c, Vec2 anchor, Vec2 position, Vec2 size);
// The same with the widget's own pivot.
void Place(eng::Component& c, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);

// A full screen: a backdrop stretched over the parent.
eng::Image& Screen(eng::World& world, std::string_view name, eng::Transform& parent, Color backdrop = kDim);
// A full screen holding its control: the backdrop with `Control` added.
// Build the screen's widgets under the control's transform.
template <class Control>
Control& ScreenFor(eng::World& world, std::string_view name, eng::Transform& parent, Color backdrop = kDim) {
  return Screen(world, name, parent, backdrop).gameObject().template AddComponent<Control>();
}
// An empty rectangle that holds other widgets.
eng::RectTransform& Group(eng::World& world, std::string_view name, eng::Transform& parent, Vec2 anchor, Vec2 position,
                          Vec2 size);
// A rounded panel that lets presses through; unplaced, for stretching.
eng::Image& Panel(eng::World& world, std::string_view name, eng::Transform& parent, Color color,
                  float radius = kCardCorner);
// A rounded panel, placed.
eng::Image& Card(eng::World& world, std::string_view name, eng::Transform& parent, Color color, Vec2 anchor,
                 Vec2 position, Vec2 size, float radius = kCardCorner);
// A sprite that keeps its aspect and lets presses through; no sprite when
// `sprite` is empty (a picture the screen fills in later).
eng::Image& Icon(eng::World& world, std::string_view name, eng::Transform& parent, std::string_view sprite, Vec2 anchor,
                 Vec2 position, Vec2 size);
// Bold text, unplaced.
eng::Text& Label(eng::World& world, std::string_view name, eng::Transform& parent, std::string_view text, int size,
                 Color color, eng::TextAnchor align = eng::TextAnchor::MiddleCenter);
// Bold centred text, placed.
eng::Text& Label(eng::World& world, std::string_view name, eng::Transform& parent, std::string_view text, int size,
                 Color color, Vec2 anchor, Vec2 position, Vec2 box);
// A rounded button whose first text is its bold caption.
eng::Button& Button(eng::World& world, std::string_view name, eng::Transform& parent, std::string_view label,
                    Color color, Vec2 anchor, Vec2 position, Vec2 size, int fontSize = kButtonFont,
                    float radius = kButtonCorner);
// The big reward button: rounder, with a darker lip under it that reads as a
// pressable slab.
eng::Button& SlabButton(eng::World& world, std::string_view name, eng::Transform& parent, std::string_view label,
                        Color color, Vec2 position, Vec2 size, int fontSize = kSlabFont, Vec2 anchor = kCentre);
// A caption without a background, for the lesser way out ("No thanks").
eng::Button& LinkButton(eng::World& world, std::string_view name, eng::Transform& parent, std::string_view label,
                        int fontSize, Color color, Vec2 anchor, Vec2 position, Vec2 size);
// Lays the children of `holder` out side by side, centred, at their own sizes.
void Row(eng::GameObject& holder, float spacing);
// The money display in a reward screen's top corner: returns the counter's
// text; `coin` is set to the coin picture, where flying coins land.
eng::Text& MoneyBar(eng::World& world, eng::Transform& parent, eng::Ref<eng::Transform>& coin);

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
eng::ParticleSystem& AddParticles(eng::GameObject& holder, const ParticlePreset& preset);

}  // namespace kit
