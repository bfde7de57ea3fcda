/*
 * Destroys the coin when disabled, unless its destruction is already under way.
 */
#include "Utilities/FlyingCoin.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void FlyingCoin::OnDisable() {
  if (!gameObject().destroying()) world().Destroy(gameObject());
}
