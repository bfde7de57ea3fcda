#pragma once
// A crewmate: walks its task order list, works at each task point with a
// progress bar, offers the impostor's kill button when in range, dies, offers
// the clean button over its body, and while alive watches for bodies — one
// found raises the alarm and loses the level three seconds later.
#include <cstdint>
#include <vector>

#include "engine/physics/FootprintSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace eng {
class Animator;
class Button;
class Collider;
class NavMeshAgent;
class ParticleSystem;
class Renderer;
class Rigidbody;
class SphereCollider;
}  // namespace eng
class PlayerButtonController;
class TaskObjectControl;
class PlayerProgressController;

class NpcController : public eng::Component {
 public:
  // How far a crewmate's radar senses the impostor, out of a power retry.
  static constexpr float kRadarRadius = 4.0f;

  // Set by the level.
  std::vector<int> destinationIndex;
  bool tasksEnded = false;
  int totalTasks = 0;
  eng::Ref<eng::GameObject> dead;       // the body shown where it died
  eng::Ref<eng::GameObject> hatObject;  // may be absent
  bool isDead = false;
  bool isCleaned = false;
  eng::Ref<eng::Renderer> mainMesh;
  eng::Ref<eng::Renderer> bagMesh;
  eng::Ref<eng::ParticleSystem> smokeTrail;
  eng::Ref<eng::Transform> progress;
  eng::Ref<PlayerProgressController> playerProgressController;
  eng::Ref<PlayerButtonController> playerButtonController;
  eng::Ref<eng::SphereCollider> radar;
  float checkObstacleDistance = 1;
  float totalTimeOnTask = 0;

  NpcController();
  void Start() override;
  void Update() override;
  void OnTriggerStay(eng::Collider& other) override;

  // The impostor's hit has landed.
  void performDead();
  // The impostor finished cleaning this body.
  void PerformClean();

  void ButtonKill_OnClick();
  void ClearButton_OnClick();

  bool detectedImposter() const { return detectedImposter_; }
  // Whether the forward obstacle ray could change anything now: a door may
  // lie within its reach, or the crewmate is not walking freely (a free
  // walk is what a ray that hits nothing, or anything but a door, leaves).
  // The walk step casts the ray only then.
  bool ObstacleRayMatters() const;
  int nextTask() const { return nextTaskIndex; }

 private:
  void KillButtonStep();
  void CleanButtonStep();
  void goNextTask();
  void move(eng::Vec3 target);
  void performeTask();
  void looseDelay();
  // Replaces the held button with a new one showing "UI/Icon/<icon>".
  eng::Button* CreateButton(const char* icon);
  bool ButtonHeld() const;
  void DestroyHeldButton();
  void DestroyHeldBar();
  float DistanceToImpostor() const;
  const TaskObjectControl* CurrentTask() const;

  eng::NavMeshAgent* agent = nullptr;
  int nextTaskIndex = 0;
  eng::Animator* anim = nullptr;
  eng::Ref<eng::Transform> imposter;
  float startAgentSpeed = 0;
  float timeOnCurrentTask = 0;
  bool detectedImposter_ = false;
  // The colliders of the level's doors (objects tagged "Door"), gathered
  // before the first frame: the only ones whose hit stops the walk.
  eng::FootprintSet _doors;
};
