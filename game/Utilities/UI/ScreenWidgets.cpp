/*
 * Builds the themed widgets of a screen by creating an engine UI object, styling it and placing it
 * by anchor, offset and size. The richer helpers are layered on the simpler ones: a slab button is
 * a button plus a card, and the money bar is a card holding an icon and a label. Placement passes
 * through the pivot form of Place, except for a full screen, which stretches instead. The helpers
 * hold no state and return references to components of the objects they create.
 */
#include "Utilities/UI/ScreenWidgets.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace kit {

// Dereferenced without a check, so the component's object must already have a RectTransform.
eng::RectTransform& Rect(eng::Component& c) { return *c.GetComponent<eng::RectTransform>(); }

void Place(eng::Component& c, Vec2 anchor, Vec2 position, Vec2 size) { Place(c, anchor, kCentre, position, size); }

void Place(eng::Component& c, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  // The same point serves as minimum and maximum anchor, so the widget keeps the given size when
  // its parent is resized.
  Rect(c).Place(anchor, anchor, pivot, position, size);
}

eng::Image& Screen(eng::World& world, std::string_view name, eng::Transform& parent, Color backdrop) {
  eng::Image& screen = eng::ui::CreateImage(world, std::string(name), parent, backdrop);
  Rect(screen).Stretch();
  return screen;
}

eng::RectTransform& Group(eng::World& world, std::string_view name, eng::Transform& parent, Vec2 anchor, Vec2 position,
                          Vec2 size) {
  eng::RectTransform& group = eng::ui::CreateRect(world, std::string(name), parent);
  Place(group, anchor, position, size);
  return group;
}

eng::Image& Panel(eng::World& world, std::string_view name, eng::Transform& parent, Color color, float radius) {
  eng::Image& panel = eng::ui::CreateImage(world, std::string(name), parent, color);
  panel.shape = eng::Image::Shape::RoundedRect;
  panel.cornerRadius = radius;
  // Without this a decorative panel lying over a button could take the press meant for it.
  panel.raycastTarget = false;
  return panel;
}

eng::Image& Card(eng::World& world, std::string_view name, eng::Transform& parent, Color color, Vec2 anchor,
                 Vec2 position, Vec2 size, float radius) {
  eng::Image& card = Panel(world, name, parent, color, radius);
  Place(card, anchor, position, size);
  return card;
}

eng::Image& Icon(eng::World& world, std::string_view name, eng::Transform& parent, std::string_view sprite, Vec2 anchor,
                 Vec2 position, Vec2 size) {
  eng::Image& image = eng::ui::CreateImage(world, std::string(name), parent);
  if (!sprite.empty()) image.sprite = eng::Sprites::Load(std::string(sprite));
  image.preserveAspect = true;
  image.raycastTarget = false;
  Place(image, anchor, position, size);
  return image;
}

eng::Text& Label(eng::World& world, std::string_view name, eng::Transform& parent, std::string_view text, int size,
                 Color color, eng::TextAnchor align) {
  eng::Text& label = eng::ui::CreateText(world, std::string(name), parent, std::string(text), size, color, align);
  label.bold = true;
  return label;
}

eng::Text& Label(eng::World& world, std::string_view name, eng::Transform& parent, std::string_view text, int size,
                 Color color, Vec2 anchor, Vec2 position, Vec2 box) {
  eng::Text& label = Label(world, name, parent, text, size, color);
  Place(label, anchor, position, box);
  return label;
}

eng::Button& Button(eng::World& world, std::string_view name, eng::Transform& parent, std::string_view label,
                    Color color, Vec2 anchor, Vec2 position, Vec2 size, int fontSize, float radius) {
  eng::Button& b = eng::ui::CreateButton(world, std::string(name), parent, std::string(label), color, kInk, fontSize);
  Place(b, anchor, position, size);
  // The background and the caption are both looked up on the created button, and the styling of
  // either is skipped when it is not found.
  if (auto* image = b.GetComponent<eng::Image>()) {
    image->shape = eng::Image::Shape::RoundedRect;
    image->cornerRadius = radius;
  }
  if (auto* caption = b.GetComponentInChildren<eng::Text>()) caption->bold = true;
  return b;
}

eng::Button& SlabButton(eng::World& world, std::string_view name, eng::Transform& parent, std::string_view label,
                        Color color, Vec2 position, Vec2 size, int fontSize, Vec2 anchor) {
  // The corner radius follows the height: a slab 150 high gets 150 * 0.32 = 48.
  eng::Button& b = Button(world, name, parent, label, color, anchor, position, size, fontSize, size.y * kSlabCorner);
  // Translucent black darkens any button colour. The lip is 6 units short of the button at each
  // side; centred 4 above the bottom edge and 10 high, it reaches from 1 below that edge to 9
  // above it.
  eng::Image& lip = Card(world, "Lip", b.transform(), Color(0, 0, 0, 0.22f), kBottom, {0, 4}, {size.x - 12, 10}, 5);
  // Moved ahead of the caption among the children, so the lip does not cover the text.
  lip.transform().SetAsFirstSibling();
  return b;
}

eng::Button& LinkButton(eng::World& world, std::string_view name, eng::Transform& parent, std::string_view label,
                        int fontSize, Color color, Vec2 anchor, Vec2 position, Vec2 size) {
  eng::Button& b = eng::ui::CreateButton(world, std::string(name), parent, std::string(label), kClear, color, fontSize);
  Place(b, anchor, position, size);
  return b;
}

eng::Text& MoneyBar(eng::World& world, eng::Transform& parent, eng::Ref<eng::Transform>& coin) {
  // The offset is to the bar's centre: half of 260 by 84 leaves its right edge 20 from the
  // parent's side and its top 28 below the parent's top. A radius of 42 is half the height, which
  // makes the ends round.
  eng::Image& bar = Card(world, "MoneyBar", parent, kMoneyBar, kTopRight, {-150, -70}, {260, 84}, 42);
  coin = Icon(world, "Coin", bar.transform(), "UI/Coin", kLeft, {40, 0}, {66, 66}).transform();
  eng::Text& money = Label(world, "Money", bar.transform(), "0", 40, kGold, eng::TextAnchor::MiddleRight);
  // Pivot and alignment are both on the right, so a longer amount grows leftwards from a fixed
  // edge 24 inside the bar.
  Place(money, kRight, {1, 0.5f}, {-24, 0}, {170, 60});
  return money;
}

void Row(eng::GameObject& holder, float spacing) {
  auto& row = holder.AddComponent<eng::HorizontalLayoutGroup>();
  row.spacing = spacing;
  row.childAlignment = eng::TextAnchor::MiddleCenter;
  // With forced expansion off, spare room stays around the centred group instead of being shared
  // out among the children.
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
}

}  // namespace kit
