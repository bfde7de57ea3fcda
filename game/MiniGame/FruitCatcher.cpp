/*
 * Counts and destroys incoming fruits, passing over those already being destroyed so none counts
 * twice.
 */
#include "MiniGame/FruitCatcher.h"

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

void FruitCatcher::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject& fruit = other.gameObject();
  if (!fruit.CompareTag("Fruit") || fruit.destroying()) return;
  ++caught;
  world().Destroy(fruit);
}
