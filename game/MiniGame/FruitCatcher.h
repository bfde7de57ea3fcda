#pragma once
// A trigger strip behind the impostor: every fruit that gets past unslashed
// ends here, so missed fruits never pile up off screen.
#include "engine/scene/Component.h"

class FruitCatcher : public eng::Component {
 public:
  int caught = 0;  // fruits removed so far

  void OnTriggerEnter(eng::Collider& other) override;
};
