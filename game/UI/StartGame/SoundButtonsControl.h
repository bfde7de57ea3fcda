#pragma once
// The start screen's sound toggle: flips the saved setting, saves it at once
// and silences or restores the sound effects.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Button;
}

class SoundButtonsControl : public eng::Component {
 public:
  eng::Ref<eng::Button> sound;

  bool soundOn() const { return _soundOn; }
  void SetSoundOn(bool value);

  void Start() override;
  void Sound_OnClick();

 private:
  bool _soundOn = true;
};
