#pragma once
// A pet that trots after the impostor's pet point.
#include "engine/scene/Component.h"

namespace eng {
class NavMeshAgent;
class Animator;
}  // namespace eng

class PetController : public eng::Component {
 public:
  void Update() override;

 private:
  eng::NavMeshAgent* agent = nullptr;
};
