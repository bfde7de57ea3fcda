#pragma once
// Text measuring with the game's fonts (DejaVu Sans, regular and bold). Works
// without a window, so headless layout gives the sizes a player would see.
// The font files come with the content ("Fonts/DejaVuSans.ttf" and
// "Fonts/DejaVuSans-Bold.ttf", licence beside them), so an install draws the
// same letters everywhere; without them fontconfig is asked for DejaVu Sans
// (or its nearest match). Without any font, sizes are estimated from the
// character count.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng::Fonts {

// The font file of that weight, found as above (once, then remembered);
// empty when there is none.
const std::string& FilePath(bool bold);

// Width and height of one line, in pixels. Remembered per line, size and
// weight: the same line is shaped only once.
Vec2 Measure(std::string_view line, int size, bool bold);
// The same, shaped afresh every time (what the remembered sizes stand for).
Vec2 MeasureUncached(std::string_view line, int size, bool bold);
// How many measured lines are remembered.
std::size_t MeasuredLines();
// Distance from one line's top to the next one's.
float LineHeight(int size, bool bold);
// Splits text at newlines and, when maxWidth > 0, between words so no line is
// wider than maxWidth (a single longer word keeps its own line).
void Wrap(std::string_view text, int size, bool bold, float maxWidth, std::vector<std::string>& lines);

}  // namespace eng::Fonts
