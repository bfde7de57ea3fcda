#include "engine/app/BrowserFrames.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace eng {

namespace {
std::function<bool()>& Frame() {
  static std::function<bool()> frame;
  return frame;
}
std::function<std::string(const std::string&)>& Commands() {
  static std::function<std::string(const std::string&)> answer;
  return answer;
}
std::function<void(bool)>& Hold() {
  static std::function<void(bool)> hold;
  return hold;
}
void OneFrame() {
  static bool drawn = false;
  const bool more = Frame()();
  if (!drawn) {
    drawn = true;
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  }
  if (!more) {
    emscripten_cancel_main_loop();
    EM_ASM({
      if (Module.onGameQuit) Module.onGameQuit();
    });
  }
}
}  // namespace

void SetBrowserCommands(std::function<std::string(const std::string& line)> answer) { Commands() = std::move(answer); }
void SetBrowserHold(std::function<void(bool held)> hold) { Hold() = std::move(hold); }

void RunBrowserFrames(std::function<bool()> frame) {
  Frame() = std::move(frame);
  // main and the window's loop keep their objects on the stack, and leaving
  // main for the browser's loop gives that stack back (each exception
  // handler on the way out resets the stack pointer), so whatever the
  // browser calls next would write over them. Right after main is left,
  // the stack pointer is put back where it stands here, below all of
  // them, for good: frames and the browser's event handlers run below.
  EM_ASM({
    var kept = stackSave();
    addOnPostRun(function() { stackRestore(kept); });
  });
  // fps 0: on requestAnimationFrame; simulate_infinite_loop 1: main does not go on.
  emscripten_set_main_loop(OneFrame, 0, 1);
  std::abort();  // not reached
}

}  // namespace eng

// Called by the page between two frames; the answer stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* stowaway_command(const char* line) {
  static std::string answer;
  answer = eng::Commands() ? eng::Commands()(line ? line : "") : std::string("the game is not running\n");
  return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void stowaway_hold(int on) {
  if (eng::Hold()) eng::Hold()(on != 0);
}
#else
#include <cstdlib>

namespace eng {
void RunBrowserFrames(std::function<bool()>) { std::abort(); }
void SetBrowserCommands(std::function<std::string(const std::string&)>) {}
void SetBrowserHold(std::function<void(bool)>) {}
}  // namespace eng
#endif
