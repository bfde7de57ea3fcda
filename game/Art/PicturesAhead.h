#pragma once
// Pictures drawn in code whose pixels can be made ahead a few rows at a time,
// on frames with time to spare, instead of all at once in the frame that
// first draws them. A picture registered here is an ordinary generated
// sprite: drawn before its rows are all made, the sprite registry makes it
// whole as usual and the rows made ahead are dropped. Once every row is made
// the pixels are handed to the registry (the same bytes it would have made).
#include <string>

#include "engine/render/Sprite.h"

namespace game::art {

// Registers a generated sprite, as eng::Sprites::Register does, that can be
// made ahead.
eng::Sprite RegisterMadeAhead(std::string name, int width, int height, eng::Sprites::PixelGenerator generator);

// Makes about `pixels` more pixels (whole rows, at least one) of the picture
// of that name. True when nothing is left: every row made and handed over,
// the picture made by the registry already, or not one registered here.
bool MakeAhead(const std::string& name, int pixels = 1024);

}  // namespace game::art
