#pragma once
// Marks a hidden part of a canvas that is shown soon, such as the screen a
// first tap opens: the canvas's first drawing gets the graphics below it
// ready (pictures made, texts measured; see Graphic::PrepareAhead), so the
// frame that shows it does not stall. Only marked parts are readied, so a
// load does not pay for every screen the player may never open.
#include "engine/scene/Component.h"

namespace eng {

class ReadyAhead : public Component {};

}  // namespace eng
