#pragma once
// A key pickup: the impostor touching it fills the key counter (up to 3).
#include "engine/scene/Component.h"

class KeyController : public eng::Component {
 public:
  void OnTriggerEnter(eng::Collider& other) override;
};
