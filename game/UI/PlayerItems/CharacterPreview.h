#pragma once
// Frames the impostor behind a menu: while the screen holding it is shown,
// the level's camera stops following, zooms in and stands so that the
// impostor appears in the clear window above the menu's panel, large enough
// to see what it wears. Hiding the screen gives the camera back.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Camera;
}

class CharacterPreview : public eng::Component {
 public:
  float orthographicSize = 2.4f;  // half the visible height, in world units
  float screenRise = 290;         // how far above the screen's middle the impostor stands, in pixels

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Frame();

  eng::Ref<eng::Camera> camera_;
  float savedSize_ = 0;
};
