#pragma once
// The worn models of a character, built under its loadout anchors: one child
// per hat under the hat point (the first child is "no hat"), one child per
// upgrade level under the knife and the gun, and the pet templates "Pet/<name>".
namespace eng {
class Transform;
class World;
}  // namespace eng

namespace game::art {
// `scale` sizes the models for the character they sit on (1 for the level's impostor).
void BuildHatModels(eng::World& world, eng::Transform& hatPoint, float scale = 1);
void BuildWeaponModels(eng::World& world, eng::Transform& knife, eng::Transform& gun, float scale = 1);
void RegisterPetTemplates(eng::World& world);
}  // namespace game::art
