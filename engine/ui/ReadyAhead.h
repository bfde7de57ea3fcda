#pragma once
// Marks a hidden part of a canvas that is shown soon, such as the screen a
// first tap opens: the canvas gets the graphics below it ready (pictures
// made, texts measured; see Graphic::PrepareAhead), so the frame that shows
// it does not stall. Only marked parts are readied, so a load does not pay
// for every screen the player may never open.
//
// A part readied at the first drawing delays that drawing (the load's frame)
// by its whole cost. The other parts wait for later drawings and are readied
// a little at a time in their spare time (see Canvas::spareReadying), lower
// turns first: a screen opened before its turn readies itself as it shows.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

class ReadyAhead : public Component {
 public:
  bool atFirstDrawing = true;
  int turn = 0;
  // Work done ahead besides the graphics below, before them and a piece per
  // call, each returning true once it has nothing left (such as a large
  // picture made a few rows at a time, or the pictures the part is given
  // when it opens).
  std::vector<std::function<bool()>> pieces;
};

}  // namespace eng
