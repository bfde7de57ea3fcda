/*
 * Adds an empty handler to the profile character's item event in Start and removes it by its
 * stored id in OnDestroy.
 */
#include "Level/CharacterViewer.h"

#include "Config/GameConfig.h"
#include "Models/CharacterData.h"
#include "Models/PlayerData.h"

void CharacterViewer::Start() {
  auto& character = GameConfig::playerData().character;
  if (character) listener_ = character->itemsChangedEvent.Add([](CharacterData&) {});
}

void CharacterViewer::OnDestroy() {
  auto& character = GameConfig::playerData().character;
  if (character) character->itemsChangedEvent.Remove(listener_);
}
