#pragma once
// One vent: its trigger zone (tagged "Vent") notes whether the impostor
// stands in it, so travel never ends where it began.
#include "engine/scene/Component.h"

class VentController : public eng::Component {
 public:
  bool isTriggerPlayer = false;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};
