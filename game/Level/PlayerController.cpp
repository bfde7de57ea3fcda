#include "Level/PlayerController.h"

#include "Level/DoorButtonIcon.h"
#include "Level/GameManager.h"
#include "Level/HandController.h"
#include "Level/NpcController.h"
#include "Level/OverlayFactory.h"
#include "Level/PlayerButtonController.h"
#include "Level/PlayerDecorator.h"
#include "Level/PlayerProgressController.h"
#include "Level/ProgressBar.h"
#include "MainGame/DoorController.h"
#include "MainGame/VentController.h"
#include "MainGame/VentManager.h"
#include "Sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Geometry.h"
#include "engine/input/Joystick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
constexpr float kReach = 1.0f;  // how close the knife and the broom get
constexpr float kSlide = 0.2f;  // share of the remaining way per frame
constexpr float kVentArrival = 0.3f;
// The pull closes 0.2 of the way a frame: from across any level it is within
// the arrival distance in well under a second. Past this many frames the trip
// ends at the destination anyway, so the impostor always surfaces.
constexpr int kMaxVentTravelFrames = 180;
}  // namespace

PlayerController::PlayerController() {
  BindMessage("MoveToOtherVent", [this] { MoveToOtherVent(); });
}

void PlayerController::Awake() { eng::RegisterInstanceOrDestroy(instance, *this); }

void PlayerController::Start() {
  if (HandController::instance) HandController::instance->SetVisible(false);
  rb = GetComponent<eng::Rigidbody>();
  anim = GetComponent<eng::Animator>();
  InitCharacterSkins();
}

void PlayerController::InitCharacterSkins() {
  if (playerDecorator) playerDecorator->ApplyCharacterData();
}

void PlayerController::OnDestroy() {
  if (!SoundManager::_instance) return;
  SoundManager::_instance->Stop("Broom");
  SoundManager::_instance->Stop("Step");
}

void PlayerController::SetSpeedParameter(float value) {
  if (anim) anim->SetFloat("Speed", value);
}

void PlayerController::FixedUpdate() {
  if (!GameManager::instance) return;
  switch (GameManager::instance->currentState) {
    case GameManager::GameState::end:
      SetSpeedParameter(-1);
      StopBody();
      return;
    case GameManager::GameState::wait: return;
    case GameManager::GameState::play: move(); return;
  }
}

void PlayerController::StopBody() {
  if (rb) rb->SetVelocity({0, 0, 0});
}

void PlayerController::move() {
  // Input is ignored: the body stops where it is instead of keeping the
  // velocity of the last step (it would slide on into walls, or out of the
  // vent zone it was pressed in).
  if (movingToOtherVent || killing || killedAllCrewmate_ || !joystick) {
    StopBody();
    return;
  }
  const float h = joystick->Horizontal();
  const float v = joystick->Vertical();
  if (h == 0 && v == 0) {
    SoundManager::instance().Stop("Step");
    StopBody();
    SetSpeedParameter(-0.01f);
    return;
  }
  SetSpeedParameter(1);
  const eng::Vec3 velocity = eng::Vec3{h, 0, v} * world().time().deltaTime * speed;
  if (rb) rb->SetVelocity(velocity);
  transform().LookAt(transform().position() + velocity, eng::Vec3::Up());
  cleaning = false;
  SoundManager::instance().Play("Step", false);
}

eng::Routine PlayerController::startAttack(eng::Ref<eng::Transform> target) {
  // One attack at a time: a press while another is under way is refused.
  if (killing) co_return;
  killing = true;
  StopBody();
  if (target) transform().LookAt(target->position());
  if (HandController::instance) HandController::instance->SetVisible(true);
  co_await eng::EndOfFrame{};
  if (weaponType == WEAPON_TYPE::KNIFE) {
    while (target && eng::FlatDistance(transform().position(), target->position()) > kReach) {
      SetSpeedParameter(1);
      transform().SetPosition(eng::Lerp(transform().position(), target->position(), kSlide));
      co_await eng::NextFrame{};
    }
  }
  // The hand may still be finishing the previous stroke after its hit: this
  // one waits for it, so its trigger is not swallowed by the hand going away.
  while (HandController::instance && HandController::instance->attackRunning()) co_await eng::NextFrame{};
  if (HandController::instance) HandController::instance->SetVisible(true);
  if (anim) anim->SetTrigger("Attack");
  if (HandController::instance) HandController::instance->performAttack();
  currentTarget = target ? eng::Ref<NpcController>(target->gameObject().GetComponent<NpcController>()) : nullptr;
}

void PlayerController::TargetDie() {
  if (currentTarget) currentTarget->performDead();
  killing = false;
}

eng::Routine PlayerController::StartClean(eng::Ref<eng::Transform> target) {
  cleaning = true;
  if (target) transform().LookAt(target->position());
  SoundManager::instance().Play("Broom", false);
  while (target && eng::FlatDistance(transform().position(), target->position()) > kReach) {
    SetSpeedParameter(1);
    transform().SetPosition(eng::Lerp(transform().position(), target->position(), kSlide));
    if (!cleaning) co_return;
    co_await eng::NextFrame{};
  }
  float elapsed = 0;
  if (playerProgressController && !playerProgressController->progressBar)
    playerProgressController->progressBar = CreateProgressBar();
  while (elapsed < timeClean) {
    ProgressBar* bar = playerProgressController ? playerProgressController->progressBar.Get() : nullptr;
    if (bar) bar->Fill(elapsed / timeClean);
    if (!cleaning) {
      if (bar) bar->Fill(0);
      if (playerProgressController) playerProgressController->DestroyProgressBar();
      co_return;
    }
    elapsed += world().time().deltaTime;
    co_await eng::NextFrame{};
  }
  SoundManager::instance().Stop("Broom");
  if (playerProgressController) playerProgressController->DestroyProgressBar();
  if (target)
    if (auto* npc = target->gameObject().GetComponent<NpcController>()) npc->PerformClean();
}

void PlayerController::performDance() {
  killedAllCrewmate_ = true;
  SoundManager::instance().Stop("Step");
  if (anim) anim->SetTrigger("Surprise");
}

void PlayerController::PerformedMoveVent() {
  movingToOtherVent = true;
  StopBody();
  // Drawn where the button was pressed, while the vent zone still holds the
  // impostor: the vent it stands in is never the destination.
  ventDestination_ = VentManager::instance ? eng::Ref<VentController>(VentManager::instance->GetOtherVent()) : nullptr;
  if (anim) anim->SetTrigger("VentMove");
}

eng::Collider* PlayerController::OwnCollider() const {
  for (const auto& c : gameObject().components())
    if (auto* collider = dynamic_cast<eng::Collider*>(c.get())) return collider;
  return nullptr;
}

void PlayerController::MoveToOtherVent() {
  SoundManager::instance().Play("Vent", true);
  if (eng::Collider* c = OwnCollider()) c->SetIsTrigger(true);
  Visible(false);
  if (rb) rb->SetUseGravity(false);
  StopBody();
  StartCoroutine(StartMoveToOtherVent());
}

eng::Routine PlayerController::StartMoveToOtherVent() {
  // With no free vent (or the drawn one gone) the trip ends where it began.
  const VentController* vent = ventDestination_.Get();
  eng::Vec3 destination = vent ? vent->transform().position() : transform().position();
  destination.y = transform().position().y;
  for (int frame = 0; frame < kMaxVentTravelFrames && eng::Distance(transform().position(), destination) > kVentArrival;
       ++frame) {
    transform().SetPosition(eng::Lerp(transform().position(), destination, kSlide));
    co_await eng::NextFrame{};
  }
  if (rb) rb->SetUseGravity(true);
  transform().SetPosition(destination);
  movingToOtherVent = false;
  Visible(true);
  if (anim) anim->SetTrigger("EndVentMove");
  if (eng::Collider* c = OwnCollider()) c->SetIsTrigger(false);
}

void PlayerController::Visible(bool visible) {
  const int layer = visible ? visibleLayer : inVisibleLayer;
  // Every active object of the impostor's hierarchy, its own included.
  std::vector<eng::Transform*> stack{&transform()};
  while (!stack.empty()) {
    eng::Transform* t = stack.back();
    stack.pop_back();
    if (!t->gameObject().activeInHierarchy()) continue;
    t->gameObject().SetLayer(layer);
    for (eng::Transform* child : t->children()) stack.push_back(child);
  }
}

eng::Button* PlayerController::CreateButton(const char* iconPath) {
  eng::Ref<eng::Button> button = game::CreateOverlayButton(world(), iconPath);
  return button.Get();
}

eng::Ref<ProgressBar> PlayerController::CreateProgressBar() { return game::CreateOverlayProgressBar(world()); }

void PlayerController::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject& o = other.gameObject();
  if (o.CompareTag("ButtonDoor")) {
    DoorController* door = o.GetComponentInParent<DoorController>();
    if (!door || !door->canOpen) return;
    eng::Button* button = CreateButton("open door");
    currentDoor = door;
    if (!button) return;
    button->onClick.Add([this] { ButtonDoor_OnClick(); });
    auto& look = button->gameObject().AddComponent<DoorButtonIcon>();
    look.door = eng::Ref<DoorController>(*door);
    if (eng::Transform* icon = button->transform().Find("Icon"))
      look.icon = eng::Ref<eng::Image>(icon->gameObject().GetComponent<eng::Image>());
    if (playerButtonController) {
      playerButtonController->DestroyButton();
      playerButtonController->button = *button;
    }
  } else if (o.CompareTag("Vent")) {
    eng::Button* button = CreateButton("vent");
    if (!button) return;
    button->onClick.Add([this] { ButtonVent_OnClick(); });
    if (playerButtonController) {
      playerButtonController->DestroyButton();
      playerButtonController->button = *button;
    }
  }
}

void PlayerController::OnTriggerExit(eng::Collider& other) {
  const eng::GameObject& o = other.gameObject();
  if ((o.CompareTag("ButtonDoor") || o.CompareTag("Vent")) && playerButtonController)
    playerButtonController->DestroyButton();
}

void PlayerController::ButtonDoor_OnClick() {
  if (cleaning || !currentDoor) return;
  if (currentDoor->isOpen()) {
    currentDoor->CloseDoor(true);
  } else {
    currentDoor->OpenDoor(true);
  }
}

void PlayerController::ButtonVent_OnClick() {
  if (movingToOtherVent) return;
  PerformedMoveVent();
}
