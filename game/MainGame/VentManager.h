#pragma once
// Knows every vent of the level and picks where a vent trip ends.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class VentController;

class VentManager : public eng::Component {
 public:
  static inline eng::Ref<VentManager> instance;

  void Awake() override;
  void Start() override;
  // A random vent the impostor is not standing in; every free vent is equally
  // likely. Null when no vent is free (a level with a single vent).
  VentController* GetOtherVent() const;

 private:
  std::vector<eng::Ref<VentController>> vents;
};
