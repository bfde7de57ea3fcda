#include "Autoplay/LevelSteps.h"

#include "Autoplay/Hunt.h"
#include "Autoplay/PacedHands.h"
#include "Autoplay/Walker.h"
#include "Config/GameConfig.h"
#include "Level/GameManager.h"
#include "Level/NpcController.h"
#include "Level/PlayerButtonController.h"
#include "Level/PlayerController.h"
#include "MainGame/DoorController.h"
#include "Models/PlayerData.h"
#include "engine/core/Geometry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace game::autoplay {
namespace {

using eng::FlatDistance;
using eng::Vec3;

constexpr double kCleanSlackSeconds = 2.5;  // a clean is given its time and this much more
constexpr float kBodyApproach = 1.2f;       // how close the walk to a body stops
constexpr float kDoorReach = 2.2f;          // a shut door this near is opened
constexpr double kDoorPressPeriod = 1.0;    // between presses of the door button

}  // namespace

void LevelSteps::Step(eng::World& world, double now, double levelStart) {
  GameManager* gm = GameManager::instance.Get();
  PlayerController* me = PlayerController::instance.Get();
  if (!gm || !me) return;  // a level file that cannot be played: its screen is answered
  if (HoldStill(*gm, *me, now)) return;
  if (CleanBodies(world, *me, now)) return;
  OpenShutDoors(world, *me, now);
  hunt_.Step(world, *me, now, levelStart);
}

bool LevelSteps::HoldStill(const GameManager& gm, const PlayerController& me, double now) {
  // Before play and after it the screens lead; while striking or in a vent,
  // and while a clean runs (any stick input would cancel it), the impostor
  // stands.
  if (gm.currentState != GameManager::GameState::play || me.killing || me.movingToOtherVent || me.killedAllCrewmate()) {
    legs_.Stand();
    return true;
  }
  if (cleaning_) {
    if (cleaning_->isCleaned || now > cleanUntil_) {
      cleaning_.Reset();
    } else {
      legs_.Stand();
      return true;
    }
  }
  return false;
}

bool LevelSteps::CleanBodies(eng::World& world, PlayerController& me, double now) {
  if (!GameConfig::playerData().unlockedSkillClear) return false;
  // Bodies first: a cleaned body can never be found.
  for (NpcController* npc : world.FindObjectsOfType<NpcController>()) {
    if (!npc->isDead || npc->isCleaned) continue;
    const Vec3 body = npc->dead ? npc->dead->transform().position() : npc->transform().position();
    if (FlatDistance(me.transform().position(), body) < me.knifeAttackDistance && npc->playerButtonController &&
        npc->playerButtonController->button) {
      legs_.Stand();
      if (fingers_.Press(npc->playerButtonController->button.Get(), now)) {
        cleaning_ = *npc;
        cleanUntil_ = now + me.timeClean + kCleanSlackSeconds;
      }
      return true;
    }
    legs_.WalkTo(world, body, kBodyApproach);
    return true;
  }
  return false;
}

void LevelSteps::OpenShutDoors(eng::World& world, PlayerController& me, double now) {
  // A shut door in the way (shut by a stray press, or shut from the start):
  // open it with the impostor's own door button.
  if (!me.playerButtonController || !me.playerButtonController->button || !fingers_.ready(now)) return;
  for (DoorController* door : world.FindObjectsOfType<DoorController>()) {
    if (door->isOpen() || !door->canOpen ||
        FlatDistance(door->transform().position(), me.transform().position()) > kDoorReach)
      continue;
    fingers_.Press(me.playerButtonController->button.Get(), now, kDoorPressPeriod);
    break;
  }
}

}  // namespace game::autoplay
