#pragma once
// Text measuring with the game's fonts (DejaVu Sans, regular and bold). Works
// without a window, so headless layout gives the sizes a player would see.
// Without the font files, sizes are estimated from the character count.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng::Fonts {

inline constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Width and height of one line, in pixels.
Vec2 Measure(std::string_view line, int size, bool bold);
// Distance from one line's top to the next one's.
float LineHeight(int size, bool bold);
// Splits text at newlines and, when maxWidth > 0, between words so no line is
// wider than maxWidth (a single longer word keeps its own line).
void Wrap(std::string_view text, int size, bool bold, float maxWidth, std::vector<std::string>& lines);

}  // namespace eng::Fonts
