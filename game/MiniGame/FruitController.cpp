#include "MiniGame/FruitController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

void FruitController::Start() { rb = GetComponent<eng::Rigidbody>(); }

void FruitController::FixedUpdate() {
  const float dt = world().time().deltaTime;
  if (rb) rb->SetVelocity(eng::Vec3{0, 0, -1} * dt * static_cast<float>(velocity));
  transform().Rotate({0, 30.0f * dt, 0});
  // A fruit the impostor missed flies on out of sight; it must not pile up.
  age_ += dt;
  if (age_ >= lifetime && !gameObject().destroying()) world().Destroy(gameObject());
}

void FruitController::Slashed() {
  if (gameObject().destroying()) return;
  if (eng::Ref<eng::GameObject> burst = world().Instantiate(particle, transform().position(), transform().rotation()))
    world().Destroy(*burst, 5.0f);
  world().Destroy(gameObject());
}
