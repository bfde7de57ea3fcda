#include "Autoplay/Hunt.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "Autoplay/CrewForecast.h"
#include "Autoplay/KeyFetch.h"
#include "Autoplay/PacedHands.h"
#include "Autoplay/Polyline.h"
#include "Autoplay/Walker.h"
#include "Level/CrewMateManager.h"
#include "Level/NpcController.h"
#include "Level/PlayerButtonController.h"
#include "Level/PlayerController.h"
#include "MainGame/VentController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace game::autoplay {
namespace {

using eng::Vec3;

constexpr double kDecisionPeriod = 0.2;      // route planning is the expensive part
constexpr float kSafetyMargin = 1.2f;        // beyond a crewmate's sight, in metres
constexpr double kVentSettleSeconds = 0.15;  // standing still in a vent before pressing it
constexpr float kShadowShare = 0.6f;         // the target is shadowed at this share of the reach,
constexpr float kShadowMost = 1.2f;          // and no farther than this
constexpr double kTracePeriod = 2;           // between trace lines

bool Active(const eng::Component* c) { return c && c->gameObject().activeInHierarchy(); }

}  // namespace

void Hunt::Reset() {
  target_.Reset();
  standSince_ = -1;
}

void Hunt::Decide(eng::World& world, PlayerController& me, double now) {
  bool reportPossible = true;
  for (NpcController* npc : world.FindObjectsOfType<NpcController>())
    if (npc->isDead && !npc->tasksEnded) reportPossible = false;
  float danger = 0;
  NpcController* choice = crew_.ChooseTarget(world, danger);
  target_ = choice;
  targetDanger_ = choice ? danger : 0;
  urgent_ = reportPossible && crew_.RemainingCrewTime(world) < CrewForecast::kUrgentSeconds;
  targetReachable_ = !choice || legs_.Reachable(world, me.transform().position(), choice->transform().position());
  key_.Decide(world, legs_, crew_, me, urgent_, now);
  nextDecision_ = now + kDecisionPeriod;
}

void Hunt::Step(eng::World& world, PlayerController& me, double now, double levelStart) {
  // Think a few times a second.
  if (now >= nextDecision_ || !target_) Decide(world, me, now);
  const eng::Button* killButton =
      target_ && target_->playerButtonController ? target_->playerButtonController->button.Get() : nullptr;
  // A target within reach is the hunt under way: the key waits, unless the
  // strike would be the last one, which ends the level with the key left.
  const CrewMateManager* crew = CrewMateManager::instance.Get();
  const bool lastStrike = crew && crew->totalCrewmate == 1;
  if (key_.wanted() && (lastStrike || !Active(killButton)) && key_.Step(world, legs_, now)) {
    standSince_ = -1;
    return;
  }
  if (!target_) {
    legs_.Stand();
    return;
  }
  NpcController& t = *target_;
  const float sight = t.radar ? t.radar->radius() : NpcController::kRadarRadius;
  if (trace_ && now >= nextTrace_) Trace(world, me, t, now, levelStart);
  const bool safe = targetDanger_ > sight + kSafetyMargin;
  if (Active(killButton) && (safe || urgent_)) {
    legs_.Stand();
    fingers_.Press(killButton, now);
    return;
  }
  // No walk leads there: another room, reached through a vent.
  if (!targetReachable_ && VentToward(world, t.transform().position(), now)) return;
  standSince_ = -1;
  // Shadow the target, close enough to strike the moment it is safe.
  legs_.WalkTo(world, t.transform().position(), std::min(me.attackDistance() * kShadowShare, kShadowMost));
}

void Hunt::Trace(eng::World& world, const PlayerController& me, const NpcController& t, double now, double levelStart) {
  nextTrace_ = now + kTracePeriod;
  const eng::Vec2 axes = legs_.stick();
  std::fprintf(
      stderr,
      "bot: t=%.1f target %s reachable %d danger %.1f urgent %d stick (%.2f, %.2f) me (%.1f, %.1f) it (%.1f, %.1f)\n",
      now - levelStart, t.gameObject().name().c_str(), targetReachable_, targetDanger_, urgent_, axes.x, axes.y,
      me.transform().position().x, me.transform().position().z, t.transform().position().x, t.transform().position().z);
  for (NpcController* npc : world.FindObjectsOfType<NpcController>())
    std::fprintf(stderr, "  %s at (%.1f, %.1f) dead %d ended %d next %d/%zu\n", npc->gameObject().name().c_str(),
                 npc->transform().position().x, npc->transform().position().z, npc->isDead, npc->tasksEnded,
                 npc->nextTask(), npc->destinationIndex.size());
}

bool Hunt::VentToward(eng::World& world, Vec3 target, double now) {
  PlayerController* me = PlayerController::instance.Get();
  if (!me) return false;
  const Vec3 here = me->transform().position();
  const std::vector<VentController*> vents = world.FindObjectsOfType<VentController>();
  // Vents from which the target can be walked to.
  auto leadsThere = [&](const VentController* v) { return legs_.Reachable(world, v->transform().position(), target); };

  // Standing in a vent that leads elsewhere: stand still a moment, then press.
  for (VentController* v : vents) {
    if (!v->isTriggerPlayer) continue;
    bool otherLeads = false;
    for (const VentController* o : vents) otherLeads = otherLeads || (o != v && leadsThere(o));
    if (!otherLeads) break;
    legs_.Stand();
    if (standSince_ < 0) standSince_ = now;
    const eng::Button* button = me->playerButtonController ? me->playerButtonController->button.Get() : nullptr;
    if (now - standSince_ >= kVentSettleSeconds) fingers_.Press(button, now);
    return true;
  }
  standSince_ = -1;
  // Walk to the nearest vent within reach whose far side helps.
  const VentController* best = nullptr;
  float bestLength = std::numeric_limits<float>::infinity();
  for (const VentController* v : vents) {
    if (leadsThere(v) || !legs_.Reachable(world, here, v->transform().position())) continue;
    const float length = PolylineLength(legs_.lastPlan());  // the walk there, before the next plan reuses it
    bool otherLeads = false;
    for (const VentController* o : vents) otherLeads = otherLeads || (o != v && leadsThere(o));
    if (!otherLeads) continue;
    if (length < bestLength) {
      bestLength = length;
      best = v;
    }
  }
  if (!best) return false;
  legs_.WalkTo(world, best->transform().position(), 0.15f);
  return true;
}

}  // namespace game::autoplay
