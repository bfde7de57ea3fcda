#pragma once
// A thrower of the bonus game: walks back and forth between the boundaries
// and throws a random fruit now and then.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {
class Animator;
class Rigidbody;
}  // namespace eng

class CrewmateMiniGame : public eng::Component {
 public:
  float speed = 1;
  std::vector<std::string> fruits;  // fruit templates

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  void Throw();
  int direction = 1;
  eng::Rigidbody* rb = nullptr;
  eng::Animator* anim = nullptr;
  float nextTurnThrow = 0;
};
