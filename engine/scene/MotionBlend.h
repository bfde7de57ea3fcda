#pragma once
// Where things are drawn between physics steps.
//
// Physics runs at a fixed 50 steps a second and the screen refreshes at its
// own rate (30, 60, 120 Hz...), so a frame falls somewhere between two steps.
// Whatever a physics step moves (every rigid body, the follow camera, and
// anything else that asks with Track) is drawn at its pose blended between
// its last two physics states, before and after the last step, by the share
// of the next step the frame has already run (fraction()). The picture
// trails the simulation by less than one step and moves evenly at any
// refresh rate; without the blend a 50 Hz walker seen at 60 Hz stands still
// one frame in six.
//
// Two poses, one rule, kept here and nowhere else:
//  - The physics pose is the Transform itself. Game logic, the physics and
//    its contacts, navigation, routes, timings and the recorded replays read
//    it, and only it. Nothing in this file ever writes a transform.
//  - The drawn pose is DrawnPosition / Carry below. The renderers, the
//    camera's projection, world-space canvases, the overlays that follow
//    world objects (context buttons, progress bars, edge arrows) and the
//    scene dump's `drawn` and `screen` read it.
//
// A tracked transform that something other than a physics step moved since
// the last step (a routine, vent travel, a warp by the bot or the driver, a
// respawn) is drawn exactly where it stands, and its next step starts from
// there: a teleport snaps instead of sliding. A transform first tracked
// (a scene just loaded, a fruit just thrown) is drawn where it is until it
// has two physics states to blend. Children of a tracked transform are
// carried by its blend, rigidly, as their parent is drawn.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace eng {

class MotionBlend {
 public:
  // How a transform's drawn pose lies from its physics pose: a turn about
  // `from` (the tracked pose it is carried by) and a move to `to`. Identity
  // when nothing carries it.
  struct Carry {
    bool moved = false;
    Vec3 from;
    Vec3 to;
    Quat turn;
    Vec3 Apply(Vec3 point) const { return moved ? to + turn * (point - from) : point; }
    Quat Apply(Quat rotation) const { return moved ? turn * rotation : rotation; }
  };

  // Drawn blended from now on. Counted: a transform tracked twice (a body
  // and its own mover) stays tracked until both let go.
  void Track(Transform& t);
  void Untrack(const Transform& t);
  bool Tracks(const Transform& t) const { return Find(t) != nullptr; }

  // The world's frame: around each physics step, then once its steps are
  // done, the share of the next step that the frame has run (0..1).
  void BeforeStep();
  void AfterStep();
  void SetFraction(double share);
  float fraction() const { return fraction_; }

  // The carry of the nearest tracked transform among `t` and its parents.
  Carry CarryOf(const Transform& t) const;
  Vec3 Position(const Transform& t) const { return CarryOf(t).Apply(t.position()); }
  Quat Rotation(const Transform& t) const { return CarryOf(t).Apply(t.rotation()); }

 private:
  struct Entry {
    Ref<const Transform> of;
    int count = 0;
    Vec3 before, after;
    Quat turnedBefore, turnedAfter;
    bool primed = false;   // its pose before this step is kept
    bool stepped = false;  // it has two states to blend
  };
  const Entry* Find(const Transform& t) const;
  Carry Blend(const Entry& e, const Transform& t) const;

  std::vector<Entry> entries_;
  float fraction_ = 0;
};

// The drawn pose of any transform, through its world's blend.
Vec3 DrawnPosition(const Transform& t);
MotionBlend::Carry DrawnCarry(const Transform& t);

}  // namespace eng
