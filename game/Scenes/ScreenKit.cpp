/*
 * Small building blocks shared by the scene builders: one registers templates, and the others
 * create or equip a game object and return the new piece for further settings. They keep no state,
 * since everything goes into the world or object passed in.
 */
#include "Scenes/ScreenKit.h"

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace kit {

void KeepTemplate(eng::World& world, std::string_view path, const std::function<eng::GameObject&(eng::World&)>& build) {
  if (!world.HasTemplate(path)) world.RegisterTemplate(std::string(path), build);
}

eng::GameObject& FlyingCoin(eng::World& world, float size) {
  eng::GameObject& o = world.CreateObject("Money Effect");
  // Both anchors and the pivot are the centre, so the coin keeps its size under a parent of any
  // size and is positioned by its middle.
  o.AddComponent<eng::RectTransform>(kCentre, kCentre, kCentre, Vec2{}, Vec2{size, size});
  o.AddComponent<eng::Image>(eng::Sprites::Load("UI/Coin")).raycastTarget = false;
  return o;
}

eng::ShapeRenderer& Shape(eng::GameObject& holder, eng::ShapeRenderer::Shape shape, Vec2 size, Color color, int layer,
                          int order) {
  auto& r = holder.AddComponent<eng::ShapeRenderer>(shape, size, color);
  r.sortingLayer = layer;
  r.sortingOrder = order;
  return r;
}

eng::ParticleSystem& AddParticles(eng::GameObject& holder, const ParticlePreset& preset) {
  auto& ps = holder.AddComponent<eng::ParticleSystem>();
  // Settings the preset has no entry for, such as drag and sortingOrder, keep the component's
  // defaults.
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
