#pragma once
// Edge arrows during play: whatever a player hunts or must mind that is not
// in the safe area of the screen (off screen, or under the top bar or the
// banner) gets an arrow at the edge of the safe area, pointing at it, so
// nothing that matters ever hides under the HUD:
//   - every living crewmate, in its own colour;
//   - every body still lying (not cleaned), in its crewmate's colour, darker,
//     with the clean mark beside the arrow;
//   - every key not yet picked up, in gold, with a key beside the arrow.
// An arrow is named after what it points at ("CrewArrow Crewmate0",
// "BodyArrow Body0", "KeyArrow key"), so a scene dump ties the two together.
// The arrows only show; presses pass through them.
#include <array>
#include <vector>

#include "engine/core/Math.h"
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
  enum class Kind { Crewmate, Body, Key };

  // How far inside the safe area's edge the arrows' centres sit, in pixels.
  static constexpr float kInset = 40;
  // The arrows' pictures are painted at this size ("UI/Icon/edgeArrow0" to 15).
  static constexpr float kArrowSize = 56;
  // The mark beside a body's or a key's arrow, and how far behind the arrow's centre it sits.
  static constexpr float kBadgeSize = 36;
  static constexpr float kBadgeBehind = 38;

  void Start() override;
  void LateUpdate() override;

  // Arrows now shown toward crewmates, for tests: one per crewmate out of sight.
  int shownCount() const { return shownCount(Kind::Crewmate); }
  int shownCount(Kind kind) const;

 private:
  struct Pointer {
    Kind kind = Kind::Crewmate;
    eng::Ref<NpcController> crewmate;  // crewmates and bodies
    eng::Ref<eng::GameObject> target;  // what is pointed at: the crewmate, its body or the key
    eng::Ref<eng::Image> arrow;
    eng::Ref<eng::Image> badge;  // bodies and keys
    int direction = 0;           // which of the sixteen drawn arrows it shows
    // The screen point it was last placed for: a target and camera that
    // stood still leave the arrow where it is.
    bool placed = false;
    eng::Vec2 placedFor;
  };
  void Add(Kind kind, NpcController* crewmate, eng::GameObject& target);
  // Whether the target is still there to be pointed at.
  static bool Wanted(const Pointer& p);
  void Place(Pointer& p, const eng::Vec3& screen);

  static constexpr int kDirections = 16;
  std::vector<Pointer> pointers_;
  std::array<eng::Sprite, kDirections> sprites_;
  bool keysFound_ = false;
};
