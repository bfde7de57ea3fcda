#pragma once
// Drives a world from a text script, one command per line, at the fixed
// frame time of its runner. Blank lines and lines starting with '#' are
// skipped. Commands:
//
//   seed N                   seed the random numbers
//   frames N                 run N frames (0 to kMaxFrames)
//   seconds S                run S seconds of frames (0 to kMaxSeconds)
//   fps N                    frames from now on last 1/N s (10 to 240)
//   joystick H V             hold the joystick at H, V (each −1..1) until changed
//   click NAME               press and release on NAME
//   press NAME               press on NAME and hold (released by `release`
//                            or the next click or press)
//   release                  release a held press where it is
//   key K                    a key's press: enter, escape, tab, shift-tab,
//                            up, down, left, right (what the game's actions
//                            do with it; arrows here walk, they do not steer)
//   scene NAME               load that scene now
//   clock YYYY-MM-DD HH:MM:SS  pin the local clock (it then runs with game time)
//   ads complete|close|unavailable  how the ad service answers next
//   until scene NAME S       run until NAME is the active scene, at most S seconds
//   dump scene|store|state   print one JSON document on one line
//
// `dump scene` positions are world positions (the physics pose); for an
// element of a screen canvas that is its pivot in logical screen pixels
// (origin bottom-left). A drawn object also gives `drawn`, where it is drawn
// between physics steps, and `screen`, that point through the drawn camera.
//
// NAME is an active object's name or a path of names ("Canvas/Start/Play").
// A UI element is pressed at its rectangle's screen centre, a scene object
// at its projection through the main camera; either way through the same
// pointer routing a player's finger takes, so a covered element is not hit.
// A UTF-8 byte-order mark before the first line is skipped. Dumps print
// bytes that are not UTF-8 as U+FFFD.
// Errors (an unknown command, a missing NAME, a bad number) print one line
// "script:LINE: message" on the error stream; the script goes on, and the run
// ends with exit code 1. A script that cannot be read (not a file that opens,
// a line longer than kMaxLineBytes, a read error) stops with exit code 2.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace eng {

class InputSystem;
class World;

class ScriptDriver {
 public:
  enum class AdAnswer { Complete, Close, Unavailable };
  using Args = std::vector<std::string>;
  // Returns false and fills `error` on failure.
  using Command = std::function<bool(const Args& args, std::string& error)>;

  // Bounds on one command's run, so a typo cannot hang a test run for days:
  // a million frames is about four and a half hours of game time.
  static constexpr long long kMaxFrames = 1'000'000;
  static constexpr long long kMaxSeconds = 10'000;
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;
  // The exit code of a script that cannot be read.
  static constexpr int kUnreadable = 2;

  ScriptDriver(World& world, InputSystem& input, HeadlessRunner& runner);

  // How the ad service should answer; without it `ads` is an error.
  std::function<void(AdAnswer)> adsHook;
  // The game's `dump state` object; without it `dump state` is an error.
  std::function<json::Json(World&)> stateHook;
  // Adds (or replaces, built-in ones included) a command; it checks its own
  // arguments.
  void AddCommand(std::string name, Command command);

  // Runs a whole script; 0 when every line ran, 1 after any error, 2 when
  // it cannot be read to its end.
  int Run(std::istream& in, std::ostream& out, std::ostream& err);
  // "-" reads standard input. A missing file or a directory is exit code 2.
  int RunFile(const std::string& path, std::ostream& out, std::ostream& err);
  // One line, without the line-number prefix on errors.
  bool Execute(const std::string& line, std::ostream& out, std::string& error);

  // Where NAME would be pressed, or false with an error.
  bool ScreenPointOf(const std::string& name, Vec2& point, std::string& error);

 private:
  using Handler = std::function<bool(const Args& args, std::ostream& out, std::string& error)>;
  // One command of the table: how its line reads and what it does.
  struct Entry {
    std::string usage;      // printed as "usage: ..." when the line has not `words` words
    std::size_t words = 0;  // the line's words, the command's own included; 0: the handler checks
    Handler run;
  };

  void AddBuiltIns();
  void Add(std::string name, std::string usage, std::size_t words, Handler run);
  bool Dump(const Args& args, std::ostream& out, std::string& error);
  bool Pointer(const Args& args, bool click, std::string& error);
  bool Key(const std::string& key, std::string& error);
  bool Ads(const Args& args, std::string& error);
  bool Until(const Args& args, std::string& error);

  World& world_;
  InputSystem& input_;
  HeadlessRunner& runner_;
  std::map<std::string, Entry, std::less<>> commands_;
  bool holding_ = false;
  Vec2 held_{};
};

}  // namespace eng
