#pragma once
// A button: a click (press and release on it) while interactable calls every
// listener of onClick in order.
#include "engine/core/ListenerList.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
 public:
  ListenerList<> onClick;

  void OnPointerClick(PointerEvent& event) override;
  // A click from code; does nothing when not interactable or inactive.
  void Press();
};

}  // namespace eng
