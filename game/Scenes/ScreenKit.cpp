#include "Scenes/ScreenKit.h"

#include "engine/render/ParticleSystem.h"

namespace kit {

eng::ShapeRenderer& Shape(eng::GameObject& holder, eng::ShapeRenderer::Shape shape, Vec2 size, Color color, int layer,
                          int order) {
  auto& r = holder.AddComponent<eng::ShapeRenderer>(shape, size, color);
  r.sortingLayer = layer;
  r.sortingOrder = order;
  return r;
}

eng::ParticleSystem& AddParticles(eng::GameObject& holder, const ParticlePreset& preset) {
  auto& ps = holder.AddComponent<eng::ParticleSystem>();
  ps.burstCount = preset.burstCount;
  ps.rate = preset.rate;
  ps.looping = preset.looping;
  ps.playOnAwake = preset.playOnAwake;
  ps.lifetime = preset.lifetime;
  ps.spawnRadius = preset.spawnRadius;
  ps.speedMin = preset.speed.from;
  ps.speedMax = preset.speed.to;
  ps.startSize = preset.size.from;
  ps.endSize = preset.size.to;
  ps.startColor = preset.startColor;
  ps.endColor = preset.endColor;
  ps.sortingLayer = preset.sortingLayer;
  return ps;
}

}  // namespace kit
