#pragma once
// Makes any rectangle of the UI tappable like a card: a tap clicks (the usual
// button sound) and hands the tap to whoever listens.
#include "engine/core/ListenerList.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

class CanSelectUI : public eng::Component, public eng::IPointerClickHandler {
 public:
  eng::ListenerList<eng::PointerEvent&> selectEvent;

  void OnPointerClick(eng::PointerEvent& eventData) override;
};
