#pragma once
// The note a screen answers an impossible tap with (see UI/TapNote): a dark
// pill of text on `screen` at `position` from `anchor`, hidden until spoken.
#include "Utilities/UI/ScreenTheme.h"

namespace eng {
class Transform;
class World;
}  // namespace eng
class TapNote;

namespace game {

TapNote& AddTapNote(eng::World& world, eng::Transform& screen, kit::Vec2 anchor, kit::Vec2 position);

}  // namespace game
