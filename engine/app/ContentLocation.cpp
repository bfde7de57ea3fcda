#include "engine/app/ContentLocation.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

// The directory of argv[0]: a path as given (absolute or from the working
// directory), or a bare name found on PATH as the shell found it.
std::string DirectoryOfArgv0(std::string_view argv0) {
  if (argv0.empty()) return {};
  std::error_code ec;
  const fs::path given{std::string(argv0)};
  if (argv0.find('/') != std::string_view::npos) {
    const fs::path real = fs::canonical(given, ec);
    return ec ? std::string() : real.parent_path().string();
  }
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (dir.empty()) continue;
    const fs::path candidate = fs::path(std::string(dir)) / given;
    if (fs::is_regular_file(candidate, ec)) {
      const fs::path real = fs::canonical(candidate, ec);
      if (!ec) return real.parent_path().string();
    }
  }
  return {};
}

}  // namespace

std::string ExecutableDirectory(std::string_view argv0) {
  // SDL reads /proc/self/exe here (and the system's own answer elsewhere);
  // it needs no SDL_Init.
  char* base = SDL_GetBasePath();
  if (!base) return DirectoryOfArgv0(argv0);
  std::string dir = base;
  SDL_free(base);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

ContentLocation FindContentDirectory(std::string_view environmentVariable, std::string_view fromBinary,
                                     std::string_view argv0) {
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
  const std::string exe = ExecutableDirectory(argv0);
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
