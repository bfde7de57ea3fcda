/*
 * Supplies the templates the bonus game clones: each fruit, the burst that goes with it, and a
 * flying coin. The table kFruits drives the fruit side: RegisterMiniGameTemplates keeps two
 * builders per row, and FruitTemplatePaths lists the same rows in the same order. The builders
 * Fruit and SlashBurst read their row when a template is built, and a fruit refers to its burst by
 * path alone.
 */
#include "Scenes/MiniGameTemplates.h"

#include "Art/FruitRenderer.h"
#include "MiniGame/FruitController.h"
#include "Scenes/PhysicsLayers.h"
#include "Scenes/ScreenKit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

using eng::Color;

struct FruitLook {
  // This path and the burst's must begin with the six characters "Fruit/", because the builders
  // skip that many to get the object's name.
  const char* path;
  const char* burst;
  FruitRenderer::Kind kind;
  float radius;  // drawn size and collider
  int velocity;  // travel factor per physics step
  Color juice;   // the burst's colour
  Color flesh;   // the burst's lighter bits
};

const FruitLook kFruits[] = {
    {"Fruit/Apple", "Fruit/Apple Slash", FruitRenderer::Kind::Apple, 0.26f, 150, Color::Rgb(235, 40, 50),
     Color::Rgb(255, 240, 200)},
    {"Fruit/Orange", "Fruit/Orange Slash", FruitRenderer::Kind::Orange, 0.25f, 170, Color::Rgb(255, 150, 20),
     Color::Rgb(255, 215, 120)},
    {"Fruit/Watermelon", "Fruit/Watermelon Slash", FruitRenderer::Kind::Watermelon, 0.3f, 125, Color::Rgb(240, 50, 80),
     Color::Rgb(80, 190, 70)},
    {"Fruit/Banana", "Fruit/Banana Slash", FruitRenderer::Kind::Banana, 0.27f, 185, Color::Rgb(255, 225, 60),
     Color::Rgb(255, 250, 210)},
};

eng::ParticleSystem& Burst(eng::GameObject& o, Color start, int count, float speed, float size) {
  auto& ps = o.AddComponent<eng::ParticleSystem>();
  ps.burstCount = count;
  // With no steady rate, all the particles come from the single burst at the start.
  ps.rate = 0;
  ps.duration = 0.1f;
  ps.playOnAwake = true;
  ps.lifetime = 0.55f;
  // Speeds spread from 40 percent up to the full value, so the juice drops at 4.2 leave at 1.68 to
  // 4.2 and do not form a ring.
  ps.speedMin = speed * 0.4f;
  ps.speedMax = speed;
  ps.startSize = size;
  ps.endSize = size * 0.2f;
  ps.drag = 3.0f;
  ps.startColor = start;
  // Only the alpha changes, so particles fade out in their own colour.
  ps.endColor = Color(start.r, start.g, start.b, 0);
  ps.spawnRadius = 0.08f;
  ps.sortingLayer = 2;
  ps.sortingOrder = 8;
  ps.affectedByAmbient = false;
  return ps;
}

// Juice drops in the fruit's colour, lighter chunks and a white flash.
eng::GameObject& SlashBurst(eng::World& w, const FruitLook& look) {
  eng::GameObject& o = w.CreateObject(look.burst + 6);  // "Fruit/Apple Slash" -> "Apple Slash"
  Burst(o, look.juice, 22, 4.2f, 0.2f);
  // Chunks and flash need settings of their own, so each is a separate system on a child object
  // that goes wherever the juice goes.
  Burst(w.CreateObject("Chunks", &o.transform()), look.flesh, 8, 2.4f, 0.16f);
  Burst(w.CreateObject("Flash", &o.transform()), Color(1, 1, 1, 0.9f), 6, 1.2f, 0.5f).lifetime = 0.2f;
  return o;
}

eng::GameObject& Fruit(eng::World& w, const FruitLook& look) {
  eng::GameObject& o = w.CreateObject(look.path + 6);  // "Fruit/Apple" -> "Apple"
  o.SetTag("Fruit");
  o.SetLayer(kLayerFruit);
  o.AddComponent<FruitRenderer>(look.kind, look.radius);
  // A trigger until thrown: the thrower makes it solid as it lets go.
  o.AddComponent<eng::SphereCollider>(look.radius).SetIsTrigger(true);
  auto& rb = o.AddComponent<eng::Rigidbody>();
  rb.SetConstraints(eng::RigidbodyConstraints::FreezeRotationY);
  auto& fruit = o.AddComponent<FruitController>();
  fruit.velocity = look.velocity;
  // This is a template path, not an object. It matches because RegisterMiniGameTemplates registers
  // the burst under the same string of the same row.
  fruit.particle = look.burst;
  return o;
}

}  // namespace

const std::vector<std::string>& FruitTemplatePaths() {
  // The list is made on the first call and kept, so the returned reference stays valid for later
  // callers.
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> out;
    for (const FruitLook& f : kFruits) out.emplace_back(f.path);
    return out;
  }();
  return paths;
}

void RegisterMiniGameTemplates(eng::World& world) {
  for (const FruitLook& look : kFruits) {
    // Capturing by reference is sound because look refers to a row of the constant table, which
    // outlives the loop and any later run of the builder.
    kit::KeepTemplate(world, look.path, [&look](eng::World& w) -> eng::GameObject& { return Fruit(w, look); });
    kit::KeepTemplate(world, look.burst, [&look](eng::World& w) -> eng::GameObject& { return SlashBurst(w, look); });
  }
  kit::KeepTemplate(world, "UI/Money Effect Prefab",
                    [](eng::World& w) -> eng::GameObject& { return kit::FlyingCoin(w, 60); });
}

}  // namespace game
