#pragma once
// The weapon hand: plays the stab or the shot, and its animation reports the
// moment of the hit (to the impostor, or in the bonus game to its player).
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

  void SetVisible(bool visible);
  void performAttack();
  void performAttackMiniGame();
  // Animation events.
  void TargetDie();
  void EndAttack();

 private:
  eng::Animator* anim = nullptr;
};
