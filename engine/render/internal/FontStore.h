#pragma once
// Internal to the engine's .cpp files: the opened TrueType fonts, one per
// size and weight, shared by measuring and drawing.
#include <SDL_ttf.h>

namespace eng::FontStore {

// The DejaVu Sans font (bold or regular) at `size` pixels; nullptr when the
// font file or SDL_ttf is unavailable (logged once).
TTF_Font* Get(int size, bool bold);

}  // namespace eng::FontStore
