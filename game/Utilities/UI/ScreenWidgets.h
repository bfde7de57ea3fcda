#pragma once
// The widget helpers of the screen kit: each places one themed widget on its
// parent by an anchor, an offset from that anchor and a size (see
// Scenes/ScreenKit.h for how a screen is built with them). Components that
// add a widget at run time use them too, so it looks like the built ones.
#include <string_view>

#include "Utilities/UI/ScreenTheme.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {
class Button;
class Component;
class RectTransform;
class Transform;
class World;
}  // namespace eng

namespace kit {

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

}  // namespace kit
