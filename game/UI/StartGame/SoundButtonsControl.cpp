/*
 * Sends each change through SetSoundOn, which keeps the field, the saved setting and the picture
 * in step; a click also passes the new state to SoundManager.
 */
#include "UI/StartGame/SoundButtonsControl.h"

#include "Config/GameConfig.h"
#include "Config/PlayerSettings.h"
#include "Sound/SoundManager.h"
#include "UI/ScreenSupport.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void SoundButtonsControl::SetSoundOn(bool value) {
  _soundOn = value;
  PlayerSettings& settings = GameConfig::playerSettings();
  settings.soundOn = value;
  settings.Save();
  // Tested after Save, so the setting is kept even without a button.
  if (!sound) return;
  if (auto* image = sound->GetComponent<eng::Image>())
    image->sprite = eng::Sprites::Load(value ? "UI/StartUI/sound on" : "UI/StartUI/sound off");
}

void SoundButtonsControl::Start() {
  SetSoundOn(GameConfig::playerSettings().soundOn);
  screens::OnClick(sound, *this, &SoundButtonsControl::Sound_OnClick);
}

void SoundButtonsControl::Sound_OnClick() {
  // Comes first because it updates _soundOn: from true, a click passes false on to SoundManager.
  SetSoundOn(!_soundOn);
  SoundManager::instance().Sound(_soundOn);
}
