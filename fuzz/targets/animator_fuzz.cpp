// An animator controller.
#include "FuzzSupport.h"
#include "engine/anim/AnimatorController.h"

// Parses the input as a controller; nothing is stored, so quieting the log is setup enough.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Log::SetQuiet(true);
  auto controller = eng::AnimatorController::Parse(fuzz::Text(data, size), "Fuzzed");
  (void)controller;
  return 0;
}
