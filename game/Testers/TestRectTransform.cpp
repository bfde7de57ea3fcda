/*
 * Start stores the element's corner relative to its canvas once, while Update reads the pointer
 * each frame and turns its place across the element into a slider value.
 */
#include "Testers/TestRectTransform.h"

#include <optional>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace {

// Screen rectangles have y up; the corner a designer means is the top-left.
eng::Vec2 TopLeft(const eng::Rect& r) { return {r.xMin(), r.yMax()}; }

}  // namespace

eng::Vec2 TestRectTransform::SwitchToRectTransform(const eng::RectTransform* from, const eng::RectTransform* to) {
  if (!from || !to) return {};
  const eng::Vec2 a = TopLeft(from->ScreenRect());
  const eng::Vec2 b = TopLeft(to->ScreenRect());
  // The y terms are swapped because screen y grows upwards: tops at 900 and 1080 give 180
  // downwards.
  return {a.x - b.x, b.y - a.y};
}

void TestRectTransform::Start() {
  const auto* own = GetComponent<eng::RectTransform>();
  const eng::Canvas* canvas = own ? own->canvas() : nullptr;
  const auto* canvasRect = canvas ? canvas->GetComponent<eng::RectTransform>() : nullptr;
  // A missing rectangle or canvas arrives here as null and yields zero.
  cornerInCanvas_ = SwitchToRectTransform(own, canvasRect);
}

void TestRectTransform::Update() {
  auto* own = GetComponent<eng::RectTransform>();
  auto* slider = GetComponent<eng::Slider>();
  const auto* input = world().GetSystem<eng::InputSystem>();
  if (!own || !slider || !input) return;
  // A finger on the screen wins over where the mouse was last seen.
  std::optional<eng::Vec2> pointer = input->isPointerDown(0) ? input->pointerPosition(0) : std::nullopt;
  if (!pointer) pointer = input->pointerPosition(eng::InputSystem::kMousePointer);
  if (!pointer || !own->ContainsScreenPoint(*pointer)) return;
  const eng::Rect r = own->ScreenRect();
  // An empty rectangle would make the division below meaningless.
  if (r.width <= 0) return;
  // With a left edge at 100 and a width of 200, a pointer at 150 gives 0.25.
  slider->SetNormalizedValue((pointer->x - r.xMin()) / r.width);
}
