#include "Game.h"

#include "engine/scene/World.h"

namespace game {

const char* Register(eng::World& world) {
  world.RegisterScene("Boot", [](eng::World&) {});
  return "Boot";
}

}  // namespace game
