/*
 * Draws a ring on the floor as wide as a crewmate's radar reaches, in one of two looks. Draw reads
 * the radar's radius and asks Alerted afresh on each call, so no alert state is kept between
 * frames. Both return early without an owner, once it is dead, or when it has no radar.
 */
#include "Art/ReachRing.h"

#include "Level/CrewMateManager.h"
#include "Level/GameManager.h"
#include "Level/NpcController.h"
#include "Level/PlayerController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"

namespace game::art {
namespace {

// Height is left out, so a difference in y never counts towards the reach.
float FloorDistance(eng::Vec3 a, eng::Vec3 b) { return eng::Vec2{a.x - b.x, a.z - b.z}.Length(); }

// The impostor as the crew could meet it: out of any vent.
bool ImpostorShows(const PlayerController& p) { return !p.movingToOtherVent && p.gameObject().layer() != 13; }

}  // namespace

bool ReachRing::Alerted() const {
  const NpcController* npc = owner.Get();
  if (!npc || npc->isDead || !npc->radar) return false;
  // Distances are measured from the ring's own transform, not the owner's, so the ring must stay
  // centred on its crewmate.
  const eng::Vec3 at = transform().position();
  const float reach = npc->radar->radius();
  if (const PlayerController* p = PlayerController::instance.Get())
    if (ImpostorShows(*p) && FloorDistance(p->transform().position(), at) < reach) return true;
  const CrewMateManager* crew = CrewMateManager::instance.Get();
  if (!crew) return false;
  for (const auto& c : crew->crewmates) {
    const NpcController* other = c ? c->GetComponent<NpcController>() : nullptr;
    if (!other || other == npc || !other->isDead || other->isCleaned) continue;
    if (FloorDistance(other->transform().position(), at) < reach) return true;
  }
  return false;
}

void ReachRing::Draw(eng::RenderContext& ctx) {
  const NpcController* npc = owner.Get();
  if (!npc || npc->isDead || !npc->radar) return;
  // Not behind the menus before play (the shop's and upgrades' close look at the impostor among them).
  if (!GameManager::instance || GameManager::instance->currentState == GameManager::GameState::wait) return;
  const float reach = npc->radar->radius();
  const eng::Affine2D m = LocalFloorToScreen(ctx);
  if (Alerted()) {
    // The band grows inward from the reach, so its outer edge is the same in both looks; with
    // width 0.07 the alert band is 0.112 wide.
    ctx.painter.FillEllipse(m, {}, {reach, reach}, LitColor(ctx, alertFill));
    ctx.painter.FillRing(m, {}, reach, reach - width * 1.6f, LitColor(ctx, alert));
  } else {
    ctx.painter.FillRing(m, {}, reach, reach - width, LitColor(ctx, calm));
  }
}

}  // namespace game::art
