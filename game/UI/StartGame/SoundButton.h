#pragma once
// A sound toggle whose two pictures come from the scene. It flips the setting
// in memory only: it neither saves it nor changes any volume.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace eng {
class Image;
}

class SoundButton : public eng::Component {
 public:
  eng::Sprite onSprite;
  eng::Sprite offSprite;

  void Start() override;
  void OnClick();

 private:
  eng::Image* soundButtonImage = nullptr;
};
