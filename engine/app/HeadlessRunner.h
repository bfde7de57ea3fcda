#pragma once
// Runs a world's frames at a fixed frame time, without a window: the same
// frame the windowed loop runs, so scripts, tests and the bot see what a
// player would. An optional hook draws between the frame's late update and
// its end (screenshots).
#include <functional>

namespace eng {

class World;

class HeadlessRunner {
 public:
  explicit HeadlessRunner(World& world, float frameTime = 1.0f / 60.0f);

  void SetDrawHook(std::function<void()> draw) { draw_ = std::move(draw); }
  float frameTime() const { return frameTime_; }
  // From the next frame on (--fps, the script's fps); not above 0 keeps it.
  void SetFrameTime(float frameTime) {
    if (frameTime > 0) frameTime_ = frameTime;
  }

  // One frame; nothing once the world has quit.
  void Frame();
  void RunFrames(int count);
  // As many whole frames as make up `seconds` (rounded to the nearest).
  void RunSeconds(double seconds);
  // Runs frames until `done` holds (checked before each frame) or
  // `maxSeconds` of frames have run; returns whether `done` held.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);
  static int FramesFor(double seconds, float frameTime);

 private:
  World& world_;
  float frameTime_;
  std::function<void()> draw_;
};

}  // namespace eng
