/*
 * Runs one crewmate frame by frame as a small state machine held in isDead, isCleaned, tasksEnded
 * and detectedImposter_. While alive and in play, Update first refreshes the kill button, then
 * goNextTask either walks towards the current task point through move or, on arrival, works there
 * through performeTask, which advances nextTaskIndex. performDead switches Update over to the
 * clean button, and PerformClean ends that too. OnTriggerStay runs beside this: touching an
 * uncleaned body ends the game and schedules the loss. One overlay button slot and one bar slot
 * are shared by all these steps, so each step empties or checks the slot before filling it.
 */
#include "Level/NpcController.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "Config/GameConfig.h"
#include "Level/CamerController.h"
#include "Level/CrewMateManager.h"
#include "Level/GameManager.h"
#include "Level/OverlayFactory.h"
#include "Level/PlayerButtonController.h"
#include "Level/PlayerController.h"
#include "Level/PlayerProgressController.h"
#include "Level/ProgressBar.h"
#include "Level/UiManager.h"
#include "Models/PlayerData.h"
#include "Sound/SoundManager.h"
#include "Task/TaskManager.h"
#include "Task/TaskObjectControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace {
constexpr float kArrivalDistance = 1.2f;
constexpr float kCleanButtonDistance = 2.0f;
// Far below kRadarRadius, so in a power retry the radar reaches an eighth as far: 0.5 instead of
// 4.
constexpr float kPowerRetryRadarRadius = 0.5f;

bool InPlay() { return GameManager::instance && GameManager::instance->currentState == GameManager::GameState::play; }
}  // namespace

NpcController::NpcController() {
  // Invoke finds the method by this string, so it must stay the same as the one OnTriggerStay
  // passes.
  BindMessage("looseDelay", [this] { looseDelay(); });
}

void NpcController::Start() {
  if (radar) radar->SetRadius(GameConfig::powerRetryMode ? kPowerRetryRadarRadius : kRadarRadius);
  // Starting with the trail stopped means the first move does not count as a free walk. The ray is
  // therefore cast, and a clear one starts the smoke and the walk animation.
  if (smokeTrail) smokeTrail->Stop();
  tasksEnded = false;
  nextTaskIndex = 0;
  isDead = false;
  agent = GetComponent<eng::NavMeshAgent>();
  anim = GetComponent<eng::Animator>();
  if (PlayerController::instance) imposter = PlayerController::instance->transform();
  // Read before any step sets the speed to 0 at a door; it is the value move restores, and the one
  // ObstacleRayMatters compares with.
  startAgentSpeed = agent ? agent->speed() : 0;
  std::vector<eng::Ref<eng::Collider>> doors;
  // A door may carry several colliders, so its components are walked one by one. Doors tagged
  // after this point are not in the set.
  for (eng::GameObject* door : world().FindGameObjectsWithTag("Door"))
    for (const auto& c : door->components())
      if (auto* collider = dynamic_cast<eng::Collider*>(c.get())) doors.emplace_back(*collider);
  _doors.Assign(std::move(doors));
}

float NpcController::DistanceToImpostor() const {
  // With no impostor the distance is infinite, so both range tests fail and the held button is
  // removed.
  return imposter ? eng::Distance(transform().position(), imposter->position())
                  : std::numeric_limits<float>::infinity();
}

bool NpcController::ButtonHeld() const { return playerButtonController && playerButtonController->button; }

void NpcController::DestroyHeldButton() {
  if (playerButtonController) playerButtonController->DestroyButton();
}

void NpcController::DestroyHeldBar() {
  if (playerProgressController) playerProgressController->DestroyProgressBar();
}

void NpcController::Update() {
  // Tested before InPlay, so a body can still be cleaned when the game is in another state.
  if (isDead) {
    if (GameConfig::playerData().unlockedSkillClear) CleanButtonStep();
    return;
  }
  if (!InPlay()) return;
  KillButtonStep();
  if (!tasksEnded) goNextTask();
}

void NpcController::KillButtonStep() {
  // Leaves the slot alone after the alarm; otherwise the range test below would remove the scare
  // button.
  if (detectedImposter_) return;
  const PlayerController* impostor = PlayerController::instance.Get();
  if (!impostor || DistanceToImpostor() >= impostor->attackDistance() || isDead) {
    DestroyHeldButton();
    return;
  }
  // Keeps the button already shown instead of building a new one each frame in range.
  if (ButtonHeld()) return;
  const bool knife = impostor->weaponType == WEAPON_TYPE::KNIFE;
  if (eng::Button* button = CreateButton(knife ? "knife" : "gun")) {
    button->onClick.Add([this] { ButtonKill_OnClick(); });
    eng::Log::Info("attack distance");
  }
}

void NpcController::CleanButtonStep() {
  if (isCleaned) return;
  if (DistanceToImpostor() >= kCleanButtonDistance || !isDead) {
    DestroyHeldButton();
    return;
  }
  if (ButtonHeld()) return;
  if (eng::Button* button = CreateButton("clear")) button->onClick.Add([this] { ClearButton_OnClick(); });
}

eng::Button* NpcController::CreateButton(const char* icon) {
  // The old button goes first because the slot holds a single reference, and overwriting it would
  // leave the old one on the canvas.
  DestroyHeldButton();
  eng::Ref<eng::Button> button = game::CreateOverlayButton(world(), icon);
  if (playerButtonController) playerButtonController->button = button;
  return button.Get();
}

// Resolves two indices: with destinationIndex {4, 1} and nextTaskIndex 1, the result is task point
// 1 of the manager. Either index out of range gives null, which callers must check.
const TaskObjectControl* NpcController::CurrentTask() const {
  const TaskManager* manager = TaskManager::instance.Get();
  if (!manager || nextTaskIndex < 0 || nextTaskIndex >= static_cast<int>(destinationIndex.size())) return nullptr;
  const int point = destinationIndex[static_cast<std::size_t>(nextTaskIndex)];
  if (point < 0 || point >= static_cast<int>(manager->tasks.size())) return nullptr;
  return manager->tasks[static_cast<std::size_t>(point)].Get();
}

void NpcController::goNextTask() {
  // A crewmate without orders reports itself finished at once; tasksEnded then keeps Update from
  // reporting it again.
  if (destinationIndex.empty()) {
    tasksEnded = true;
    if (CrewMateManager::instance) CrewMateManager::instance->taskEnded();
    return;
  }
  const TaskObjectControl* task = CurrentTask();
  if (!task) return;  // the schedule names a task point the level lacks
  const eng::Vec3 p = task->transform().position();
  eng::Vec3 flat = transform().position() - p;
  // Height is dropped so that a task point above or below the crewmate's origin can still be
  // reached.
  flat.y = 0;
  if (flat.Length() > kArrivalDistance && !isDead) {
    move(p);
    return;
  }
  if (smokeTrail) smokeTrail->Stop();
  if (nextTaskIndex < totalTasks) {
    if (anim) anim->SetFloat("Speed", -1);
    performeTask();
  }
}

bool NpcController::ObstacleRayMatters() const {
  // Exact float comparison works here because move writes these same values, startAgentSpeed and
  // 1. After a stop at a door or a task one of them differs, so the ray is cast until a clear one
  // restores the walk.
  const bool walkingFreely = (!agent || agent->speed() == startAgentSpeed) &&
                             (!smokeTrail || smokeTrail->isEmitting()) && (!anim || anim->GetFloat("Speed") == 1);
  if (!walkingFreely) return true;
  // The box the ray sweeps, as the physics casts it: flat, from the origin
  // along the forward direction, a hair wider for rounding.
  const eng::Vec3 origin = transform().position() + transform().up() * 0.5f;
  const eng::Vec3 forward = transform().forward();
  const eng::Vec2 dir = eng::Vec2{forward.x, forward.z}.Normalized();
  const eng::Vec2 from{origin.x, origin.z};
  const eng::Vec2 to = from + dir * checkObstacleDistance;
  constexpr float kSlack = 0.01f;
  // Vec2's y holds world z. From (0, 0) facing +x with a reach of 1, the box runs from (-0.01,
  // -0.01) to (1.01, 0.01).
  const eng::FloorBox swept{{std::min(from.x, to.x) - kSlack, std::min(from.y, to.y) - kSlack},
                            {std::max(from.x, to.x) + kSlack, std::max(from.y, to.y) + kSlack}};
  return _doors.Meets(eng::PhysicsSystem::Of(world()), swept);
}

void NpcController::move(eng::Vec3 target) {
  // Far from every door a crewmate that walks freely keeps walking whatever
  // the ray would hit: the ray is cast only where its answer matters. The
  // speed is sent again as a ray that hits nothing sends it.
  if (!ObstacleRayMatters()) {
    if (agent) {
      agent->SetSpeed(startAgentSpeed);
      agent->SetDestination(target);
    }
    return;
  }
  const eng::PhysicsSystem* physics = eng::PhysicsSystem::Of(world());
  const eng::Vec3 origin = transform().position() + transform().up() * 0.5f;
  const auto hit = physics ? physics->Raycast(origin, transform().forward(), checkObstacleDistance) : std::nullopt;
  // A hit on anything but a door matches neither branch and leaves speed, smoke and animation as
  // they were. A crewmate halted at a door thus stays halted until the ray hits nothing.
  if (hit && hit->gameObject && hit->gameObject->CompareTag("Door")) {
    if (agent) agent->SetSpeed(0);
    if (anim) anim->SetFloat("Speed", -1);
    if (smokeTrail) smokeTrail->Stop();
  } else if (!hit) {
    if (agent) agent->SetSpeed(startAgentSpeed);
    if (smokeTrail && !smokeTrail->isEmitting()) smokeTrail->Play();
    if (anim) anim->SetFloat("Speed", 1);
  }
  // Sent even while halted, so the agent already has its goal when the speed comes back.
  if (agent) agent->SetDestination(target);
}

void NpcController::performeTask() {
  if (detectedImposter_) return;
  const TaskObjectControl* task = CurrentTask();
  if (!task) return;
  const float d = task->timeDuration;
  if (playerProgressController && !playerProgressController->progressBar)
    playerProgressController->progressBar = game::CreateOverlayProgressBar(world());
  ProgressBar* bar = playerProgressController ? playerProgressController->progressBar.Get() : nullptr;
  // Completion is handled on the call after the time is reached: with d = 2 and frames of 0.5,
  // four calls fill the bar to 1 and the fifth finishes the task. A duration of 0 skips this
  // block, so there is no division by zero.
  if (timeOnCurrentTask < d) {
    const float dt = world().time().deltaTime;
    timeOnCurrentTask += dt;
    // Unlike timeOnCurrentTask, this is not reset between tasks and sums the work of the whole
    // list.
    totalTimeOnTask += dt;
    if (bar) bar->Fill(timeOnCurrentTask / d);
    return;
  }
  DestroyHeldBar();
  // Indices start at 0, so with totalTasks 3 the list ends when index 2 is done.
  if (tasksEnded || nextTaskIndex >= totalTasks - 1) {
    if (auto* body = GetComponent<eng::Rigidbody>()) body->SetConstraints(eng::RigidbodyConstraints::FreezeAll);
    tasksEnded = true;
    if (CrewMateManager::instance) CrewMateManager::instance->taskEnded();
  } else {
    timeOnCurrentTask = 0;
    if (bar) bar->Fill(0);
    ++nextTaskIndex;
  }
}

void NpcController::ButtonKill_OnClick() {
  PlayerController* impostor = PlayerController::instance.Get();
  // The press can come after conditions have changed, so it is refused while the impostor changes
  // vents, is already killing, or this crewmate has raised the alarm.
  if (!impostor || impostor->movingToOtherVent || impostor->killing || detectedImposter_) return;
  StartCoroutine(impostor->startAttack(transform()));
}

void NpcController::ClearButton_OnClick() {
  if (PlayerController* impostor = PlayerController::instance.Get()) StartCoroutine(impostor->StartClean(transform()));
}

void NpcController::performDead() {
  const bool knife = PlayerController::instance && PlayerController::instance->weaponType == WEAPON_TYPE::KNIFE;
  SoundManager::instance().Play(knife ? "Kill" : "Gun", false);
  if (agent) agent->SetIsStopped(true);
  if (smokeTrail) smokeTrail->Stop();
  if (dead) {
    dead->transform().SetPosition(transform().position());
    dead->SetActive(true);
  }
  isDead = true;
  if (mainMesh) mainMesh->SetEnabled(false);
  if (bagMesh) bagMesh->SetEnabled(false);
  if (hatObject) hatObject->SetActive(false);
  // The kill button must leave the slot, or CleanButtonStep would see a held button and not offer
  // the clean one.
  DestroyHeldButton();
  DestroyHeldBar();
  for (const auto& c : gameObject().components())
    if (auto* collider = dynamic_cast<eng::Collider*>(c.get())) {
      // Only the first collider becomes a trigger, so component order decides which one. The body
      // then no longer blocks movement but still produces the overlaps that OnTriggerStay reacts
      // to.
      collider->SetIsTrigger(true);
      break;
    }
  if (CrewMateManager::instance) CrewMateManager::instance->deadCrew();
}

void NpcController::PerformClean() {
  DestroyHeldButton();
  // Ends CleanButtonStep for this body and makes other crewmates ignore it in OnTriggerStay.
  isCleaned = true;
  if (agent) agent->SetEnabled(false);
  if (dead) dead->SetActive(false);
}

void NpcController::OnTriggerStay(eng::Collider& other) {
  // This callback repeats for as long as the overlap lasts; detectedImposter_, set at the end,
  // lets the alarm go off once per crewmate.
  if (detectedImposter_ || isDead || !other.gameObject().CompareTag("Crewmate")) return;
  const NpcController* body = other.GetComponent<NpcController>();
  if (!body || !body->isDead || body->isCleaned) return;
  SoundManager::instance().Play("Report", false);
  if (GameManager::instance) GameManager::instance->endGame();
  if (CamerController::instance) CamerController::instance->changeTarget(transform());
  if (agent) agent->SetIsStopped(true);
  Invoke("looseDelay", 3.0f);
  if (anim) anim->SetTrigger("Scare");
  eng::Log::Info("Yooooooo Imposter");
  SoundManager::instance().Stop("Step");
  DestroyHeldBar();
  if (!ButtonHeld()) {
    eng::Log::Info("create scare button");
    CreateButton("scare");
  }
  detectedImposter_ = true;
}

void NpcController::looseDelay() {
  if (UiManager::instance) UiManager::instance->loose();
}
