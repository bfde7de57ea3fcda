#pragma once
// What the level's camera shows a player: a safe area of the screen that no
// HUD covers (the top bar and key row above, the banner below), a view wide
// enough to find the crew in, and the impostor held in the middle of the safe
// area rather than of the whole screen.
#include "engine/core/Math.h"
#include "engine/render/Geometry2D.h"

namespace game::framing {

// Screen pixels (the 720 x 1280 logical screen) kept clear at each edge.
inline constexpr float kSafeTop = 230;     // the top bar (16..166) and the key row (145..215)
inline constexpr float kSafeBottom = 110;  // the smart banner (100) and a margin
inline constexpr float kSafeSide = 8;
// The least half-height of the view, in metres: about 12 m across on a
// portrait phone, so the first crewmates are in sight from the start.
inline constexpr float kMinViewHalfHeight = 11.0f;

// The part of the screen that nothing covers, in screen pixels (y up).
eng::Rect SafeArea();
// The orthographic half-height the level's camera uses for a level asking for `levelSize`.
float ViewHalfHeight(float levelSize);
// Where the camera hangs relative to the character it follows, so that the
// character is drawn in the middle of the safe area.
eng::Vec3 CameraOffset(float viewHalfHeight, float height);

}  // namespace game::framing
