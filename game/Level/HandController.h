#pragma once
// The weapon hand: plays the stab or the shot, and its animation reports the
// moment of the hit (to the impostor, or in the bonus game to its player).
//
// A stroke runs from performAttack to the animation's EndAttack, past the
// hit. The impostor may start its next attack in that tail; the hand then
// stays shown, since hiding it rewinds its animator and would swallow the
// next stroke's trigger (and with it the hit the impostor waits for).
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Animator;
}

class HandController : public eng::Component {
 public:
  static inline eng::Ref<HandController> instance;

  HandController();
  void Awake() override;
  void Start() override;
  void OnDisable() override;

  // Hiding is refused while the impostor's attack is under way.
  void SetVisible(bool visible);
  // From performAttack until the animation's end (or the hand is hidden).
  bool attackRunning() const { return attackRunning_; }
  void performAttack();
  void performAttackMiniGame();
  // Animation events.
  void TargetDie();
  void EndAttack();

 private:
  bool AttackPending() const;

  eng::Animator* anim = nullptr;
  bool attackRunning_ = false;
};
