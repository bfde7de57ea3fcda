#pragma once
// Rolls, once per level load, whether the level holds a key, and if so puts
// one on a random child spot of this object.
#include "engine/scene/Component.h"

class KeyCreator : public eng::Component {
 public:
  void Start() override;
};
