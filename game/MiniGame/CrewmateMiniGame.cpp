/*
 * Walks a thrower sideways and times its throws while the bonus game is in START. Each physics
 * step sets the velocity from the current direction and counts down to the next throw, and hitting
 * a "Boundary" object flips the direction for the following step. Throw spawns a random fruit just
 * above the thrower's position.
 */
#include "MiniGame/CrewmateMiniGame.h"

#include "MiniGame/MiniGameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace {
eng::Collider* FirstCollider(const eng::GameObject& o) {
  for (const auto& c : o.components())
    if (auto* collider = dynamic_cast<eng::Collider*>(c.get())) return collider;
  return nullptr;
}
}  // namespace

void CrewmateMiniGame::Start() {
  rb = GetComponent<eng::Rigidbody>();
  anim = GetComponent<eng::Animator>();
  // The countdown moves only while the game runs, so the first throw comes 0.2 to 1.2 seconds into
  // play, not after the scene loads.
  nextTurnThrow = eng::Random::Range(0.2f, 1.2f);
}

void CrewmateMiniGame::FixedUpdate() {
  const MiniGameManager* manager = MiniGameManager::instance.Get();
  if (!manager || manager->gameState != MiniGameManager::GameState::START) return;
  const float dt = world().time().deltaTime;
  // The velocity is scaled by the step length: a speed of 100 with a step of 0.02 s moves 2 units
  // per second.
  if (rb) rb->SetVelocity(transform().right() * speed * dt * static_cast<float>(direction));
  if (anim) anim->SetFloat("Speed", 1);
  if (nextTurnThrow > 0) {
    nextTurnThrow -= dt;
  } else {
    Throw();
    nextTurnThrow = eng::Random::Range(0.35f, 1.2f);
  }
}

void CrewmateMiniGame::Throw() {
  if (fruits.empty()) return;  // nothing to throw
  const std::string& path = fruits[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(fruits.size())))];
  eng::Ref<eng::GameObject> fruit = world().Instantiate(path);
  if (!fruit) return;
  fruit->transform().SetPosition(transform().position() + eng::Vec3::Up() * 0.1f);
  eng::Collider* own = FirstCollider(gameObject());
  eng::Collider* fruitCollider = FirstCollider(*fruit);
  // The fruit starts almost inside its thrower, so without this the two could collide as soon as
  // it is solid.
  if (eng::PhysicsSystem* physics = eng::PhysicsSystem::Of(world()); physics && own && fruitCollider)
    physics->IgnoreCollision(*own, *fruitCollider, true);
  if (fruitCollider) fruitCollider->SetIsTrigger(false);
}

void CrewmateMiniGame::OnCollisionEnter(const eng::Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("Boundary")) direction = -direction;
}
