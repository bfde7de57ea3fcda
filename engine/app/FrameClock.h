#pragma once
// The frame time of a real display: the window's loop and the browser's
// frames both take each frame's time from here, so the game plays at the
// display's own rate (30, 60, 90, 120, 144 Hz, with vsync or without) and
// the world's fixed physics step runs as many times as that time holds.
//
// A frame after a stall (a slow scene load, the window dragged, a debugger)
// plays at most kMostCatchUp seconds: the physics catches up that much and
// the rest of the stall is dropped, so the game never races through a pile
// of steps or runs fast afterwards. The first dropped stall is said once,
// as an info line.
#include <optional>

namespace eng {

class FrameClock {
 public:
  static constexpr double kMostCatchUp = 0.25;

  // The frame time of a frame that begins at `now` (seconds of any clock
  // that only runs forward); 0 for the first frame.
  float Tick(double now);
  // The time from here to the next Tick is not game time (the game was
  // paused, the window hidden).
  void Restart(double now) { last_ = now; }

 private:
  std::optional<double> last_;
  bool told_ = false;
};

}  // namespace eng
