/*
 * Creates the hat and weapon models that hang on a character and registers templates for pets.
 * Hats and weapons are all built up front as inactive children of the given points, so wearing one
 * means activating the object with the right name. Pets are only registered here; each is built
 * when its template function runs.
 */
#include "Scenes/CharacterModels.h"

#include <string>

#include "Art/HatArt.h"
#include "Art/PetArt.h"
#include "Art/PetRenderer.h"
#include "Art/WeaponArt.h"
#include "MainGame/PetController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

namespace game::art {
namespace {

// The y of the offset goes into local z, and the local y stays 0.
eng::SpriteRenderer& Model(eng::World& world, const std::string& name, eng::Transform& parent,
                           const std::string& sprite, float size, eng::Vec2 offset, int order) {
  eng::GameObject& o = world.CreateObject(name, &parent);
  // Placed by its local position rather than the renderer's offset, so it
  // turns with the character.
  o.transform().SetLocalPosition({offset.x, 0, offset.y});
  auto& r = o.AddComponent<eng::SpriteRenderer>(eng::Sprites::Load(sprite), eng::Vec2{size, size});
  r.sortingLayer = 2;
  r.sortingOrder = order;
  o.SetActive(false);
  return r;
}

}  // namespace

void BuildHatModels(eng::World& world, eng::Transform& hatPoint, float scale) {
  // Hat0 is an empty object without a sprite, so number 0 also has an object; the pictured hats
  // start at 1.
  eng::GameObject& none = world.CreateObject("Hat0", &hatPoint);
  none.SetActive(false);
  for (int n = 1; n <= kHatCount; ++n)
    Model(world, "Hat" + std::to_string(n), hatPoint, "Art/Hat/" + std::to_string(n), 0.5f * scale, {0, -0.06f * scale},
          4);
}

void BuildWeaponModels(eng::World& world, eng::Transform& knife, eng::Transform& gun, float scale) {
  for (int level = 0; level < kWeaponLevels; ++level) {
    const std::string l = std::to_string(level);
    // Size and offset grow together with scale: at 2 the sprite is 1.12 wide and sits at {0.88,
    // 0.6}. The knife and the gun share the same placement.
    Model(world, "KnifeLevel" + l, knife, "Art/Weapon/knife/" + l, 0.56f * scale, eng::Vec2{0.44f, 0.3f} * scale, 3);
    Model(world, "GunLevel" + l, gun, "Art/Weapon/gun/" + l, 0.56f * scale, eng::Vec2{0.44f, 0.3f} * scale, 3);
  }
}

void RegisterPetTemplates(eng::World& world) {
  for (int n = 1; n <= kPetCount; ++n) {
    const std::string path = "Pet/Pet" + std::to_string(n);
    // The function runs after the loop has moved on, so it captures its own copy of n.
    world.RegisterTemplate(path, [n](eng::World& w) -> eng::GameObject& {
      eng::GameObject& o = w.CreateObject("Pet" + std::to_string(n));
      auto& look = o.AddComponent<PetRenderer>();
      look.kind = n;
      look.picture = eng::Sprites::Load("Art/Pet/" + std::to_string(n));
      auto& agent = o.AddComponent<eng::NavMeshAgent>();
      agent.SetSpeed(5.5f);
      agent.SetRadius(0.15f);
      agent.SetStoppingDistance(0.4f);
      // If the controller does not load, the pet is still built, just without an Animator.
      if (auto controller = eng::AnimatorController::Load("Animators/Crewmate"))
        o.AddComponent<eng::Animator>(controller);
      o.AddComponent<PetController>();
      return o;
    });
  }
}

}  // namespace game::art
