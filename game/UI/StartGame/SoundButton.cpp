/*
 * Flips the sound setting on a click of the button on its own object and shows the matching
 * picture, which Start first sets from the current setting.
 */
#include "UI/StartGame/SoundButton.h"

#include "Config/GameConfig.h"
#include "Config/PlayerSettings.h"
#include "UI/ScreenSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void SoundButton::Start() {
  if (auto* button = GetComponent<eng::Button>()) {
    screens::OnClick(eng::Ref<eng::Button>(*button), *this, &SoundButton::OnClick);
    // Stays null when the button has no Image; a click then still flips the setting, without a
    // picture to change.
    soundButtonImage = button->GetComponent<eng::Image>();
  }
  if (soundButtonImage) soundButtonImage->sprite = GameConfig::playerSettings().soundOn ? onSprite : offSprite;
}

void SoundButton::OnClick() {
  PlayerSettings& settings = GameConfig::playerSettings();
  settings.soundOn = !settings.soundOn;
  if (soundButtonImage) soundButtonImage->sprite = settings.soundOn ? onSprite : offSprite;
}
