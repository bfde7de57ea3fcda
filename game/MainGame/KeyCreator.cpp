/*
 * Decides by one random roll whether to place a key, then picks one of the child transforms, whose
 * position and rotation the key takes.
 */
#include "MainGame/KeyCreator.h"

#include "Config/GameConfig.h"
#include "Config/InGameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"

void KeyCreator::Start() {
  const int roll = eng::Random::Range(0, 100);
  // With a rate of 30, a roll of 30 goes on and a roll of 31 ends here.
  if (GameConfig::inGameSettings().keyRateAppearance < roll) return;
  const int spots = transform().childCount();
  if (spots == 0) {
    // Nowhere to put it: the level simply has no key this time.
    eng::Log::Warning("Key creator has no key spots");
    return;
  }
  eng::Log::Info("Create Key");
  const eng::Transform* spot = transform().GetChild(eng::Random::Range(0, spots));
  world().Instantiate("key", spot->position(), spot->rotation());
}
