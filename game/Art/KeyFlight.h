#pragma once
// A key picked up sparkles where it lay and flies to its slot in the key
// row at the top of the screen. It only draws, over the level's display,
// after the pickup has counted the key.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Image;
class RectTransform;
class Transform;
}  // namespace eng
class KeyController;

namespace game::art {

class KeyFlight : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> keyRow;  // the key counter's row
  eng::Ref<eng::Image> flyingKey;       // hidden until a key flies
  std::vector<eng::Ref<eng::Image>> sparkles;
  float flightSeconds = 0.55f;
  float sparkleSeconds = 0.4f;

  bool flying() const { return flightAt_ >= 0; }

  void Start() override;
  void LateUpdate() override;

 private:
  void TakeOff();
  eng::Vec2 Landing() const;
  double now() const;

  eng::Ref<KeyController> key_;
  bool hadKey_ = false;
  eng::Vec2 lastSeen_{};  // the key's screen point while it lay there
  eng::Vec2 from_{};
  double flightAt_ = -1;
};

}  // namespace game::art
