#pragma once
// The impostor: moves with the joystick each physics step, kills (knife
// slide-and-stab or gun shot), cleans bodies, opens and closes doors and
// travels through vents, with the door and vent buttons over itself.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

namespace eng {
class Animator;
class Button;
class Joystick;
class Rigidbody;
}  // namespace eng
class DoorController;
class NpcController;
class PlayerButtonController;
class PlayerDecorator;
class PlayerProgressController;
class ProgressBar;
class VentController;

enum class WEAPON_TYPE : int { GUN = 0, KNIFE = 1 };

class PlayerController : public eng::Component {
 public:
  static inline eng::Ref<PlayerController> instance;

  eng::Ref<eng::Joystick> joystick;
  float speed = 1;
  eng::Ref<PlayerDecorator> playerDecorator;
  WEAPON_TYPE weaponType = WEAPON_TYPE::KNIFE;
  bool cleaning = false;
  bool movingToOtherVent = false;
  bool killing = false;
  float timeClean = 2;
  eng::Ref<eng::Transform> petTransform;
  eng::Ref<PlayerProgressController> playerProgressController;
  eng::Ref<PlayerButtonController> playerButtonController;
  float knifeAttackDistance = 1.6f;
  float gunAttackDistance = 4.0f;

  static constexpr int kVisibleLayer = 11;
  static constexpr int kHiddenLayer = 13;

  PlayerController();
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  void OnDestroy() override;

  float attackDistance() const { return weaponType == WEAPON_TYPE::KNIFE ? knifeAttackDistance : gunAttackDistance; }

  // Run as a routine of the caller's component.
  eng::Routine startAttack(eng::Ref<eng::Transform> target);
  eng::Routine StartClean(eng::Ref<eng::Transform> target);
  void TargetDie();
  void StopAttack() {}
  void performDance();
  void PerformedMoveVent();
  // Called by the "VentMove" animation.
  void MoveToOtherVent();
  eng::Transform& getReference() { return transform(); }
  void InitCharacterSkins();

  bool killedAllCrewmate() const { return killedAllCrewmate_; }

 private:
  void move();
  void Visible(bool visible);
  eng::Routine StartMoveToOtherVent();
  eng::Button* CreateButton(const char* iconPath);
  eng::Ref<ProgressBar> CreateProgressBar();
  void ButtonDoor_OnClick();
  void ButtonVent_OnClick();
  void SetSpeedParameter(float value);
  void StopBody();
  eng::Collider* OwnCollider() const;

  eng::Rigidbody* rb = nullptr;
  eng::Animator* anim = nullptr;
  eng::Ref<DoorController> currentDoor;
  int inVisibleLayer = kHiddenLayer;
  int visibleLayer = kVisibleLayer;
  eng::Ref<NpcController> currentTarget;
  eng::Ref<VentController> ventDestination_;  // drawn when the vent button is pressed
  bool killedAllCrewmate_ = false;
};
