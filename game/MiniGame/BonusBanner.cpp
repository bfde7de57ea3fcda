/*
 * Scales the banner by its animator's progress through Show. Start hides it at scale 0, and Update
 * works the scale out afresh on each call, so it stays hidden in Idle and Done.
 */
#include "MiniGame/BonusBanner.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

const char* BonusBanner::ControllerJson() {
  return R"({
    "parameters": [{"name": "start", "type": "trigger"}],
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "duration": 1, "loop": true},
      {"name": "Show", "duration": 2.2},
      {"name": "Done", "duration": 1, "loop": true}
    ],
    "transitions": [
      {"from": "Idle", "to": "Show", "conditions": [{"parameter": "start", "mode": "if"}]},
      {"from": "Show", "to": "Done", "exitTime": 1.0}
    ]
  })";
}

void BonusBanner::Start() {
  anim = GetComponent<eng::Animator>();
  transform().SetLocalScale({0, 0, 1});
}

void BonusBanner::Update() {
  if (!anim) return;
  float scale = 0;
  if (anim->IsInState("Show")) {
    const float t = std::clamp(anim->normalizedTime(), 0.0f, 1.0f);
    // Overshoot in, hold with a slight pulse, shrink out.
    if (t < 0.15f) {
      const float u = t / 0.15f;
      // Halfway in, u = 0.5 gives 0.5 * 1.3 = 0.65, ahead of a straight ramp, and u = 1 lands on
      // 1.
      scale = u * (1.0f + 0.3f * std::sin(u * eng::kPi));
    } else if (t < 0.8f) {
      scale = 1.0f + 0.04f * std::sin((t - 0.15f) * 18.0f);
    } else {
      // Falls from 1 at t = 0.8 through 0.5 at t = 0.9 to 0.
      scale = 1.0f - (t - 0.8f) / 0.2f;
    }
  }
  transform().SetLocalScale({scale, scale, 1});
}
