/*
 * Keeps the sound setting as one JSON string in the preferences store; Save replaces the whole
 * record, and Load starts from CreateDefault before reading it.
 */
#include "Config/PlayerSettings.h"

#include "engine/core/Json.h"
#include "engine/core/Store.h"

PlayerSettings PlayerSettings::CreateDefault() {
  PlayerSettings settings;
  settings.soundOn = true;
  return settings;
}

PlayerSettings PlayerSettings::Load() {
  const eng::Store& store = eng::Prefs::Get();
  if (!store.HasKey(SAVE_KEY)) return CreateDefault();
  PlayerSettings settings = CreateDefault();
  // A fresh default is returned, so nothing a failed parse wrote into settings gets out.
  if (!eng::json::Deserialize(store.GetString(SAVE_KEY), settings)) return CreateDefault();
  return settings;
}

void PlayerSettings::Save() const {
  eng::Store& store = eng::Prefs::Get();
  store.SetString(SAVE_KEY, eng::json::Serialize(*this));
  store.Save();
}

std::string PlayerSettings::ToString() const { return "Player settings: " + eng::json::Serialize(*this); }
