#pragma once
// A thrown fruit: flies straight back at constant speed, spinning, until the
// impostor slashes it or it leaves the play area.
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class Rigidbody;
}

class FruitController : public eng::Component {
 public:
  int velocity = 150;                    // travel factor, per physics step
  std::string particle = "Fruit/Slash";  // template of the slash burst
  float lifetime = 8.0f;                 // seconds before an unslashed fruit goes

  void Start() override;
  void FixedUpdate() override;
  void Slashed();

 private:
  eng::Rigidbody* rb = nullptr;
  float age_ = 0;
};
