#pragma once
// Gets the level's hidden screens ready in the spare time of the frames after
// the load, so none stalls the frame that first shows it: first those the
// start screen's buttons open, then those the end of a level opens, each
// with the pictures it is given when it opens (the items it may show).
class GamePlayUIControl;

namespace game {

void ReadyScreensAhead(GamePlayUIControl& switcher);

}  // namespace game
