#pragma once
// Base of the pressable widgets. Its target graphic (by default the graphic
// on the same object) shows the state: `colors.normal`, darker while
// pressed, faded when not interactable. A widget that is not interactable
// (itself, or through a canvas group above) refuses pointers, which then pass
// on to whatever lies below it.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class Graphic;
class RectTransform;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.6f, 0.6f, 0.6f, 0.5f};
  };

  bool interactable = true;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  // Its own flag and every canvas group above allow interaction.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  bool AcceptsPointer() const override { return isActiveAndEnabled() && IsInteractable(); }
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Puts the current state's colour on the target graphic.
  void RefreshTint();

 private:
  bool pressed_ = false;
  mutable Ref<RectTransform> rect_;
};

}  // namespace eng
