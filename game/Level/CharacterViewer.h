#pragma once
// Listens to loadout changes while the shop holds it. The impostor is redrawn
// by the shop and upgrade screens themselves, so the handler has nothing to do.
#include "engine/core/ListenerList.h"
#include "engine/scene/Component.h"

class CharacterViewer : public eng::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  void ApplyToCurrentCharracter() {}

 private:
  eng::ListenerId listener_;
};
