#pragma once
// The impostor of the bonus game: slides sideways with the stick and slashes
// the fruits that reach it.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Animator;
class GameObject;
class Joystick;
}  // namespace eng

class PlayerMiniGame : public eng::Component {
 public:
  static inline eng::Ref<PlayerMiniGame> instance;

  eng::Ref<eng::Joystick> joystick;
  bool gameStart = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(eng::Collider& other) override;
  // The hand's hit: the fruit touched last is slashed, if it is still there.
  void TargetDie();
  void StopAttack() {}
  // The middle of the impostor's sideways range.
  float startX() const { return startPosX; }

 private:
  eng::Animator* anim = nullptr;
  float rangeMovement = 1.35f;
  float startPosX = 0;
  eng::Ref<eng::GameObject> currentTarget;
};
