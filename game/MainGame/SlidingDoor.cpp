#include "MainGame/SlidingDoor.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

float SlidingDoor::Openness() const {
  const auto* anim = GetComponent<eng::Animator>();
  if (!anim) return 0;
  const std::string& state = anim->currentStateName();
  const float t = eng::Clamp01(anim->normalizedTime());
  if (state == "Opening") return t;
  if (state == "Opened") return 1;
  if (state == "Closing") return 1 - t;
  return 0;
}

void SlidingDoor::LateUpdate() {
  if (panel) panel->SetLocalPosition(slide * Openness());
}
