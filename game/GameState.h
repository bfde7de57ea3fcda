#pragma once
// The game's state as the scripted driver's "dump state" prints it.
#include "engine/core/Json.h"

namespace eng {
class World;
}

namespace game {
eng::json::Json DumpState(const eng::World& world);
}
