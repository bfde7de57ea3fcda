/*
 * Steps a world with one frame time; running by count, by seconds or until a condition all go
 * through Frame, and stop early once the world has quit.
 */
#include "engine/app/HeadlessRunner.h"

#include <cmath>

#include "engine/app/ProgressKeeper.h"
#include "engine/scene/World.h"

namespace eng {

HeadlessRunner::HeadlessRunner(World& world, float frameTime)
    : world_(world), frameTime_(frameTime > 0 ? frameTime : 1.0f / 60.0f) {}

int HeadlessRunner::FramesFor(double seconds, float frameTime) {
  if (!(seconds > 0) || frameTime <= 0) return 0;
  // Truncating would lose a frame: 0.05 s over a float 1/60 comes out just under 3.
  return static_cast<int>(std::llround(seconds / static_cast<double>(frameTime)));
}

void HeadlessRunner::Frame() {
  if (world_.quitRequested()) return;
  world_.BeginFrame(frameTime_);
  if (draw_) draw_();
  world_.EndOfFrame();
  ProgressKeeper::AfterFrame(world_);
}

void HeadlessRunner::RunFrames(int count) {
  for (int i = 0; i < count && !world_.quitRequested(); ++i) Frame();
}

void HeadlessRunner::RunSeconds(double seconds) { RunFrames(FramesFor(seconds, frameTime_)); }

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  const int limit = FramesFor(maxSeconds, frameTime_);
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    if (world_.quitRequested()) return false;
    Frame();
  }
  // Asked once more, so a condition met by the last frame counts.
  return done();
}

}  // namespace eng
