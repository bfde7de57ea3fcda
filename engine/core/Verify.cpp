/*
 * Appends the detail only when there is one, and logs before abort(), which never returns to do
 * it.
 */
#include "engine/core/Verify.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace eng {

void KeptValueWrong(std::string_view cache, std::string_view what) {
  std::string line = "kept value '" + std::string(cache) + "' differs from the one worked out afresh";
  if (!what.empty()) line += ": " + std::string(what);
  Log::Error(line);
  std::abort();
}

}  // namespace eng
