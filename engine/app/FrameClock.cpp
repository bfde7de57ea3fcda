/*
 * Turns successive clock readings into frame times, remembering the last reading between calls.
 */
#include "engine/app/FrameClock.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace eng {

float FrameClock::Tick(double now) {
  const double since = last_ ? now - *last_ : 0.0;
  last_ = now;
  // Negated so that a NaN difference, like a zero or backward one, also gives 0.
  if (!(since > 0)) return 0.0f;
  if (since <= kMostCatchUp) return static_cast<float>(since);
  if (!told_) {
    told_ = true;
    char line[160];
    std::snprintf(line, sizeof line, "A frame took %.2f s: the game plays %.2f s of it and drops the rest", since,
                  kMostCatchUp);
    Log::Info(line);
  }
  return static_cast<float>(kMostCatchUp);
}

}  // namespace eng
