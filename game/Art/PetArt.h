#pragma once
// The six pets, seen from above facing the top of the picture, in catalog
// order: a mini crewmate, a hamster, a robot, a puppy, a little alien and a bat. Their legs are not
// in the picture: the pet's renderer draws them stepping as it walks.
#include <vector>

#include "Art/ArtShapes.h"

namespace game::art {
inline constexpr int kPetCount = 6;
std::vector<Layer> PetLayers(int n);
// Where the pet's four feet sit in its picture, and their colour.
struct PetFeet {
  Vec2 front;  // the right front foot; the others mirror it
  Vec2 back;
  Vec2 size;
  Color color;
};
PetFeet PetFeetOf(int n);
}  // namespace game::art
