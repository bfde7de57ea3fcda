#pragma once
// One star of the rate-us popup: lit or unlit, and a tap announces its value.
#include "engine/core/ListenerList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

class StarControl : public eng::Component, public eng::IPointerClickHandler {
 public:
  int index = 0;  // the rating this star stands for, from 1
  eng::Sprite yellow;
  eng::Sprite white;
  eng::ListenerList<int> Rate;

  bool active() const { return _active; }
  // Stores the flag and shows the lit or unlit picture on the star's image.
  void SetActive(bool value);

  void OnPointerClick(eng::PointerEvent& event) override;

 private:
  bool _active = false;
};
