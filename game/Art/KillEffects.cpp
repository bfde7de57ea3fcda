/*
 * Watches the crew for new deaths and derives every effect from the time since the latest one.
 * LateUpdate compares each crewmate with its last seen state and calls Landed on a change, which
 * stores the victim, the time and whether a gun was used. Shake and Draw only read those, so a
 * second kill simply restarts the effects on the new victim.
 */
#include "Art/KillEffects.h"

#include <cmath>

#include "Level/CamerController.h"
#include "Level/CrewMateManager.h"
#include "Level/NpcController.h"
#include "Level/PlayerController.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MotionBlend.h"
#include "engine/scene/World.h"

namespace game::art {

double KillEffects::now() const { return world().time().time; }

void KillEffects::Landed(NpcController& victim) {
  victim_ = eng::Ref<NpcController>(victim);
  killAt_ = now();
  const PlayerController* p = GetComponent<PlayerController>();
  // Remembered at the kill, so a later change of weapon does not alter the flare.
  shot_ = p && p->weaponType == WEAPON_TYPE::GUN;
  if (eng::ParticleSystem* burst = sparks.Get()) {
    burst->transform().SetPosition(victim.transform().position() + eng::Vec3{0, 0.1f, 0});
    burst->Play();
  }
}

eng::Vec3 KillEffects::Shake() const {
  const double t = sinceKill();
  if (t < 0 || t >= shakeSeconds) return {};
  // Not while the view glides to a crewmate that found a body: the glide is what matters then.
  const CamerController* follow = CamerController::instance.Get();
  if (!follow || follow->target.Get() != &transform()) return {};
  const eng::Camera* camera = follow->GetComponent<eng::Camera>();
  if (!camera) return {};
  const float fade = 1.0f - static_cast<float>(t / shakeSeconds);
  // Per axis, so the two together stay within shakePixels.
  const float reach = shakePixels / camera->PixelsPerUnit() * fade * 0.7071f;
  // About 15 swings a second, fading to nothing; the other axis runs 1.3 times as fast, so the
  // view does not just move along one line.
  const float a = static_cast<float>(t) * 95.0f;
  return {reach * std::sin(a), 0, reach * std::cos(a * 1.3f)};
}

void KillEffects::ShakeCamera(eng::Vec3 offset) {
  CamerController* follow = CamerController::instance.Get();
  eng::Camera* camera = follow ? follow->GetComponent<eng::Camera>() : nullptr;
  if (camera) camera->drawnOffset = offset;
}

void KillEffects::LateUpdate() {
  if (const CrewMateManager* crew = CrewMateManager::instance.Get()) {
    // New entries start as alive, so a crewmate already dead when first seen counts as a new kill.
    dead_.resize(crew->crewmates.size(), false);
    for (std::size_t i = 0; i < crew->crewmates.size(); ++i) {
      NpcController* npc = crew->crewmates[i] ? crew->crewmates[i]->GetComponent<NpcController>() : nullptr;
      const bool dead = npc && npc->isDead;
      if (dead && !dead_[i]) Landed(*npc);
      dead_[i] = dead;
    }
  }
  const eng::Vec3 shake = Shake();
  // The extra pass after the shake ends writes a zero offset once; after that the camera is left
  // alone.
  if (shake != eng::Vec3{} || shaking_) ShakeCamera(shake);
  shaking_ = shake != eng::Vec3{};
}

void KillEffects::OnDisable() {
  // LateUpdate will not run while disabled, so the offset has to be cleared here or the view would
  // stay shifted.
  if (shaking_) ShakeCamera({});
  shaking_ = false;
}

void KillEffects::Draw(eng::RenderContext& ctx) {
  const double t = sinceKill();
  if (t < 0) return;
  if (t < flashSeconds)
    if (const NpcController* victim = victim_.Get()) {
      // A white pop over the body, fading out.
      const float k = 1.0f - static_cast<float>(t / flashSeconds);
      const eng::Vec3 at = eng::DrawnPosition(victim->transform());
      const eng::Color white(1, 1, 1, 0.85f * k);
      // Grows from 0.42 to 0.67 while it fades.
      ctx.painter.FillEllipse(ctx.floorToScreen, {at.x, at.z}, {0.42f + 0.25f * (1 - k), 0.42f + 0.25f * (1 - k)},
                              white);
    }
  if (shot_ && t < muzzleSeconds) {
    const float k = 1.0f - static_cast<float>(t / muzzleSeconds);
    const eng::Affine2D m = LocalFloorToScreen(ctx);
    // Drawn in the impostor's own frame so the flare turns with it; the orange goes first, under
    // the paler core.
    ctx.painter.FillEllipse(m, muzzle + eng::Vec2{0, 0.06f}, {0.16f, 0.24f}, eng::Color(1, 0.7f, 0.15f, 0.9f * k));
    ctx.painter.FillEllipse(m, muzzle + eng::Vec2{0, 0.04f}, {0.08f, 0.13f}, eng::Color(1, 1, 0.85f, k));
  }
}

}  // namespace game::art
