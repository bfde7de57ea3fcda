/*
 * Tints the target graphic by state: disabled wins over pressed, and pressed over normal. Pointer
 * events and disabling change the pressed flag and refresh at once. LateUpdate refreshes again,
 * since `interactable` and `colors` are plain fields that announce no change.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  if (!rect_) rect_ = Ref<RectTransform>(GetComponent<RectTransform>());
  if (const RectTransform* start = rect_.Get()) {
    for (const RectTransform* r = start; r; r = r->parentRect())
      if (const CanvasGroup* g = r->parts().canvasGroup; g && g->enabled() && !g->interactable) return false;
    return true;
  }
  // Without a RectTransform there are no kept parts to ask, so this walk searches the components
  // of each object up to the root.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
      return false;
  return true;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
  RefreshTint();
}

void Selectable::OnDisable() {
  // Without this a widget disabled during a press could come back still pressed.
  pressed_ = false;
  RefreshTint();
}

void Selectable::LateUpdate() { RefreshTint(); }

void Selectable::RefreshTint() {
  // The graphic may have been added after the button.
  if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
  if (!targetGraphic) return;
  targetGraphic->SetTint(!IsInteractable() ? colors.disabled : pressed_ ? colors.pressed : colors.normal);
}

void Selectable::OnPointerDown(PointerEvent&) {
  pressed_ = true;
  RefreshTint();
}

void Selectable::OnPointerUp(PointerEvent&) {
  pressed_ = false;
  RefreshTint();
}

}  // namespace eng
