#pragma once
// The engine's command-line flags. Flags it does not know are kept, in
// order, for the game to read.
//
//   --headless          no window and no audio device; fixed frame time
//   --fps N             the fixed frame time of the headless modes is 1/N s
//                       (10 to 240; 60 without it)
//   --data-dir DIR      where the save and logs live
//   --screenshot FILE   render with the software renderer and save a PNG
//   --frames N          run N frames (then stop); with --screenshot, the
//                       frames rendered before the picture is taken
//   --script FILE       run a command script (FILE "-" reads standard input)
//   --seed N            seed the random numbers
//   --verbose           show the diagnostic (info) log lines on the terminal too
//   --help, --version   asked for; the program prints and exits
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct AppOptions {
  bool headless = false;
  std::string dataDir;
  std::string screenshot;
  std::optional<int> frames;
  std::optional<int> fps;
  std::string script;
  std::optional<std::uint64_t> seed;
  bool verbose = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> rest;    // flags for the game
  std::vector<std::string> errors;  // one line per malformed flag
};

// The frame rates a headless run may be given.
inline constexpr int kMinFps = 10;
inline constexpr int kMaxFps = 240;

AppOptions ParseAppOptions(int argc, const char* const* argv);

// The engine's flags for --help, one line each ("  --flag ARG   what it does\n").
const char* AppOptionsHelp();

}  // namespace eng
