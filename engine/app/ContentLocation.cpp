#include "engine/app/ContentLocation.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

std::string ExecutableDirectory() {
  // SDL reads /proc/self/exe here (and the system's own answer elsewhere);
  // it needs no SDL_Init.
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string dir = base;
  SDL_free(base);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

ContentLocation FindContentDirectory(std::string_view environmentVariable, std::string_view fromBinary) {
  ContentLocation found;
  std::error_code ec;
  const std::string variable(environmentVariable);
  if (const char* env = std::getenv(variable.c_str()); env && *env) {
    if (fs::is_directory(env, ec)) {
      found.directory = fs::absolute(env, ec).lexically_normal().string();
      if (ec) found.directory = env;
    } else {
      found.problem = variable + " names " + env + ", which is not a directory";
    }
    return found;
  }
  const std::string exe = ExecutableDirectory();
  if (exe.empty()) {
    found.problem = "the executable's own directory is unknown; set " + variable + " to the content directory";
    return found;
  }
  const fs::path candidate = (fs::path(exe) / fromBinary).lexically_normal();
  if (fs::is_directory(candidate, ec)) {
    // The build tree's link is followed, so log lines name the real place.
    const fs::path real = fs::canonical(candidate, ec);
    found.directory = ec ? candidate.string() : real.string();
    return found;
  }
  found.problem = "no content at " + candidate.string() + "; set " + variable + " to the content directory";
  return found;
}

}  // namespace eng
