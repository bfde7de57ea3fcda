#pragma once
// A door the impostor opens and closes to hold crewmates back. Its blocking
// collider is tagged "Door"; a trigger zone tagged "ButtonDoor" on it or a
// child gives the impostor the door button. A new open or close is accepted
// only once the last one's animation has ended.
#include "engine/scene/Component.h"

namespace eng {
class Animator;
}

enum class START_STATE : int { OPEN = 0, CLOSE = 1 };

class DoorController : public eng::Component {
 public:
  DoorController();

  bool canOpen = true;
  START_STATE startState = START_STATE::CLOSE;

  bool isOpen() const { return isOpen_; }
  void Start() override;
  void OpenDoor(bool playSound);
  void CloseDoor(bool playSound);
  // Called by the door's animation at the end of each open and close.
  void EndAnimation();

 private:
  void Change(bool open, bool playSound);
  bool isOpen_ = false;
  eng::Animator* anim = nullptr;
  bool endAnimation = true;
};
