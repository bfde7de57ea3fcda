#pragma once
// Edge arrows during play: every living crewmate that is not in the safe area
// of the screen (off screen, or under the top bar or the banner) gets an
// arrow in its own colour at the edge of the safe area, pointing at it, so a
// player always knows where to hunt. The arrows only show; presses pass
// through them.
#include <array>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

class NpcController;

class CrewArrows : public eng::Component {
 public:
  // How far inside the safe area's edge the arrows' centres sit, in pixels.
  static constexpr float kInset = 40;
  static constexpr float kArrowSize = 56;

  void Start() override;
  void LateUpdate() override;

  // Arrows now shown, for tests: one per crewmate that is out of sight.
  int shownCount() const;

 private:
  struct Pointer {
    eng::Ref<NpcController> crewmate;
    eng::Ref<eng::Image> arrow;
    int direction = 0;  // which of the sixteen drawn arrows it shows
  };
  static constexpr int kDirections = 16;
  std::vector<Pointer> pointers_;
  std::array<eng::Sprite, kDirections> sprites_;
};
