#pragma once
// Helpers the engine's tests share.
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace testsupport {

// The frame time the engine tests step their worlds by.
inline constexpr float kFrame = 0.02f;

// Log lines that contain `part` (the engine's own wording may grow around it).
inline int Mentions(const eng::LogCapture& log, std::string_view part) {
  int n = 0;
  for (const auto& line : log.Lines()) n += line.text.find(part) != std::string::npos;
  return n;
}

}  // namespace testsupport
