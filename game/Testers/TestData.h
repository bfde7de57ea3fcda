#pragma once
// A tester the game never places: before its first frame it reads the sound
// settings record and logs what the catalog holds, so a developer dropping it
// into a scene sees at once whether the data loaded.
#include "engine/scene/Component.h"

class TestData : public eng::Component {
 public:
  void Start() override;
};
