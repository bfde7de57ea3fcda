#pragma once
#include <cstdint>

namespace eng {

// The clocks a frame reads. Inside a physics step deltaTime is the step length.
struct Time {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  // Longest frame time fed to physics steps, so a stall does not spiral.
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0;          // game seconds since the world began (scaled)
  double unscaledTime = 0;  // real seconds fed to the world
  double timeSinceLevelLoad = 0;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace eng
