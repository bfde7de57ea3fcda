/*
 * Measures the offset to the target once in Start, then closes in on it each physics step while a
 * target is set.
 */
#include "Level/CamerController.h"

#include "engine/scene/Instance.h"
#include "engine/scene/World.h"

void CamerController::Awake() { eng::RegisterInstance(instance, *this); }

void CamerController::OnEnable() { world().motion().Track(transform()); }

void CamerController::OnDisable() { world().motion().Untrack(transform()); }

void CamerController::Start() {
  idleYPos = transform().position().y;
  if (target) offset = target->position() - transform().position();
}

void CamerController::FixedUpdate() {
  if (!target) return;
  eng::Vec3 desired = target->position() - offset;
  desired.y = idleYPos;
  // At smoothness 0.5 a gap of 4 shrinks to 2, then 1.
  transform().SetPosition(eng::Lerp(transform().position(), desired, smoothness));
}
