/*
 * Builds UI objects by creating a GameObject, adding its RectTransform first and then the
 * components that draw or react. The larger builders are composed of the smaller ones: a button is
 * an image with a text child, a slider a rectangle holding images, with the references between
 * them set before the builder returns. Builders return plain references and hand over no
 * ownership.
 */
#include "engine/ui/UiFactory.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng::ui {

Canvas& CreateCanvas(World& world, std::string name, int sortingOrder, Transform* parent) {
  GameObject& o = world.CreateObject(std::move(name), parent);
  o.AddComponent<RectTransform>();
  return o.AddComponent<Canvas>(Canvas::RenderMode::ScreenSpaceOverlay, sortingOrder);
}

Canvas& CreateWorldCanvas(World& world, std::string name, Transform* parent, Vec2 size, float unitsPerCanvasUnit) {
  GameObject& o = world.CreateObject(std::move(name), parent);
  // Coinciding anchors span nothing of a parent, so the size delta is the canvas size itself.
  o.AddComponent<RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{}, size);
  o.transform().SetLocalPosition({0, 0, 0});
  // At 0.01 world units per canvas unit, a canvas 800 units wide measures 8 world units before any
  // scaling by its parents.
  o.transform().SetLocalScale({unitsPerCanvasUnit, unitsPerCanvasUnit, unitsPerCanvasUnit});
  return o.AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
}

RectTransform& CreateRect(World& world, std::string name, Transform& parent) {
  GameObject& o = world.CreateObject(std::move(name), &parent);
  return o.AddComponent<RectTransform>();
}

Image& CreateImage(World& world, std::string name, Transform& parent, Color color) {
  RectTransform& rt = CreateRect(world, std::move(name), parent);
  return rt.gameObject().AddComponent<Image>(color);
}

Text& CreateText(World& world, std::string name, Transform& parent, std::string text, int fontSize, Color color,
                 TextAnchor alignment) {
  RectTransform& rt = CreateRect(world, std::move(name), parent);
  return rt.gameObject().AddComponent<Text>(std::move(text), fontSize, color, alignment);
}

Button& CreateButton(World& world, std::string name, Transform& parent, std::string label, Color background,
                     Color labelColor, int fontSize) {
  Image& image = CreateImage(world, std::move(name), parent, background);
  GameObject& o = image.gameObject();
  Button& button = o.AddComponent<Button>();
  button.targetGraphic = Ref<Graphic>(image);
  Text& text = CreateText(world, "Text", o.transform(), std::move(label), fontSize, labelColor);
  // CreateText goes through CreateRect, so the RectTransform is there to dereference.
  text.GetComponent<RectTransform>()->Stretch();
  return button;
}

Slider& CreateSlider(World& world, std::string name, Transform& parent, Color background, Color fill) {
  RectTransform& rt = CreateRect(world, std::move(name), parent);
  GameObject& o = rt.gameObject();
  Image& bg = CreateImage(world, "Background", o.transform(), background);
  bg.GetComponent<RectTransform>()->Stretch();
  // The background is the raycast target and the fill is not, because at the lowest value the fill
  // has no width to press.
  bg.raycastTarget = true;
  RectTransform& area = CreateRect(world, "Fill Area", o.transform());
  area.Stretch();
  // The fill must sit under the area: its anchors are fractions of that parent, and the slider
  // measures pointer positions over the same rectangle.
  RectTransform& fillRt = CreateRect(world, "Fill", area.transform());
  Image& fillImage = fillRt.gameObject().AddComponent<Image>(fill);
  fillImage.raycastTarget = false;
  // Zero width at full height. UpdateVisuals changes only the anchors, so the size delta must stay
  // zero: a delta of 10 across would make the fill 10 units too wide at every value.
  fillRt.Place({0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {0, 0});
  Slider& slider = o.AddComponent<Slider>();
  slider.fillRect = Ref<RectTransform>(fillRt);
  // Set here because the default lookup searches the slider's own object, which has no graphic;
  // its images are on children.
  slider.targetGraphic = Ref<Graphic>(fillImage);
  // Assigning the fields moves nothing, so the fill is brought to the current value here, without
  // waiting for Start.
  slider.UpdateVisuals();
  return slider;
}

}  // namespace eng::ui
