#pragma once
// Where the read-only resource tree lives, so the game runs from wherever it
// was put and from any working directory. In order:
//
//   1. the directory an environment variable names (a player's or a test's
//      own content); when set it must be a directory, there is no fallback;
//   2. `fromBinary`, a path relative to the executable's own directory: an
//      install keeps the content at ../share/<name>/content beside bin/, and
//      the build tree keeps a link to the sources' content at the same place
//      relative to the built executable.
#include <string>
#include <string_view>

namespace eng {

struct ContentLocation {
  std::string directory;  // empty when none was found
  std::string problem;    // why, for the player, when none was found
};

// `argv0` (the program's argv[0]) is the fallback for finding the
// executable where the system does not say (no /proc in a chroot).
ContentLocation FindContentDirectory(std::string_view environmentVariable, std::string_view fromBinary,
                                     std::string_view argv0 = {});

// The directory of the running executable (with no trailing slash): the
// system's word, else argv[0] as a path or looked up on PATH; empty when
// neither tells.
std::string ExecutableDirectory(std::string_view argv0 = {});

}  // namespace eng
