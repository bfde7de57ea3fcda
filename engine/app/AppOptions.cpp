/*
 * Turns the command line into an AppOptions in one pass from left to right, so when an option is
 * repeated its last accepted value wins. A missing or malformed value does not stop the pass: it
 * adds a line to errors and leaves the field as it was. App::Run prints those lines and returns 2
 * before the first scene is loaded.
 */
#include "engine/app/AppOptions.h"

#include <charconv>
#include <string>
#include <string_view>

namespace eng {

namespace {
// The whole text must be the number: "60" passes, while "60x" stops before the end and "" or an
// overflowing value sets ec.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

AppOptions ParseAppOptions(int argc, const char* const* argv) {
  AppOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Advances the loop's own i, so the value is not read again as an option. Whatever comes next
    // is taken, even with a leading dash, which lets "--script -" through.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        o.errors.push_back(std::string(arg) + " needs a value");
        return false;
      }
      into = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--data-dir") {
      value(o.dataDir);
    } else if (arg == "--screenshot") {
      value(o.screenshot);
    } else if (arg == "--script") {
      value(o.script);
    } else if (arg == "--frames") {
      // The missing value is already reported; going on would add a second error about an empty
      // number.
      if (!value(v)) continue;
      int n = 0;
      if (ParseNumber(v, n) && n >= 0)
        o.frames = n;
      else
        o.errors.push_back("--frames wants a whole number of frames, not \"" + v + "\"");
    } else if (arg == "--fps") {
      if (!value(v)) continue;
      int n = 0;
      if (ParseNumber(v, n) && n >= kMinFps && n <= kMaxFps)
        o.fps = n;
      else
        o.errors.push_back("--fps wants a whole number of frames a second from " + std::to_string(kMinFps) + " to " +
                           std::to_string(kMaxFps) + ", not \"" + v + "\"");
    } else if (arg == "--seed") {
      if (!value(v)) continue;
      std::uint64_t n = 0;
      // With an unsigned type from_chars accepts no minus sign, so "-1" fails here.
      if (ParseNumber(v, n))
        o.seed = n;
      else
        o.errors.push_back("--seed wants a whole non-negative number, not \"" + v + "\"");
    } else {
      // Unknown arguments are no error here; they are kept in order for the caller.
      o.rest.emplace_back(arg);
    }
  }
  return o;
}

const char* AppOptionsHelp() {
  return "  --headless          run without a window or sound, at a fixed 1/60 s a frame\n"
         "  --data-dir DIR      keep the save, settings and log in DIR\n"
         "  --frames N          stop after N frames\n"
         "  --fps N             play the headless frames at N a second (10 to 240) instead of 60\n"
         "  --seed N            seed the random numbers\n"
         "  --screenshot FILE   draw the frames off screen and save the last one as a PNG\n"
         "  --script FILE       run the command script FILE (- reads standard input), headless\n"
         "  --verbose           show the diagnostic log lines on the terminal too\n"
         "  -h, --help          show this help and exit\n"
         "  --version           show the version and exit\n";
}

}  // namespace eng
