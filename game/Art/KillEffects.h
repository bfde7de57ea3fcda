#pragma once
// The weight of a kill, drawn: the victim flashes white for a moment, a
// burst of sparks flies off it, a gun's muzzle flares, and the view shakes a
// few pixels for less than a fifth of a second (not while the camera glides
// to a crewmate that raised the alarm). It only draws, on the impostor: the
// kill's timings and every rule stay the impostor's and the crew's.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Handle.h"

namespace eng {
class ParticleSystem;
}
class NpcController;

namespace game::art {

class KillEffects : public eng::Renderer {
 public:
  eng::Ref<eng::ParticleSystem> sparks;  // moved onto each victim and burst there
  eng::Vec2 muzzle{0.5f, 0.66f};         // where the gun's barrel ends, on the impostor's floor
  float flashSeconds = 0.16f;
  float muzzleSeconds = 0.09f;
  float shakeSeconds = 0.18f;
  float shakePixels = 5;

  KillEffects() {
    sortingLayer = 2;  // over the characters
    sortingOrder = 20;
    affectedByAmbient = false;
  }

  // Seconds since the last kill was seen; negative before any.
  double sinceKill() const { return killAt_ < 0 ? -1 : now() - killAt_; }
  // The view's shake now, in world units (zero when none).
  eng::Vec3 Shake() const;

  void LateUpdate() override;
  void OnDisable() override;
  void Draw(eng::RenderContext& ctx) override;

 private:
  double now() const;
  void Landed(NpcController& victim);
  void ShakeCamera(eng::Vec3 offset);

  std::vector<bool> dead_;  // per crewmate of the manager, as last seen
  eng::Ref<NpcController> victim_;
  double killAt_ = -1;
  bool shot_ = false;
  bool shaking_ = false;
};

}  // namespace game::art
