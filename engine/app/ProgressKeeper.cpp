#include "engine/app/ProgressKeeper.h"

#include <signal.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "engine/core/Store.h"
#include "engine/scene/World.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng::ProgressKeeper {

namespace {

volatile std::sig_atomic_t quitSignalled = 0;

// The first signal asks the game to quit; a second one (a player pressing
// Ctrl-C again at a game that does not stop) ends it at once, as before.
void OnQuitSignal(int sig) {
  if (quitSignalled) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  quitSignalled = 1;
}

// STOWAWAY_STOP_AT_SAVE's N and point, or 0 when it is not set (or malformed).
struct StopAt {
  long commit = 0;
  Store::CommitPoint point = Store::CommitPoint::Committed;
};

StopAt ReadStopAt() {
  StopAt stop;
  const char* env = std::getenv("STOWAWAY_STOP_AT_SAVE");
  if (!env || !*env) return stop;
  const std::string text = env;
  const auto colon = text.find(':');
  const std::string where = colon == std::string::npos ? "after" : text.substr(colon + 1);
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (n <= 0 || end != text.c_str() + (colon == std::string::npos ? text.size() : colon)) return stop;
  if (where == "before") {
    stop.point = Store::CommitPoint::Committing;
  } else if (where != "after") {
    return stop;
  }
  stop.commit = n;
  return stop;
}

}  // namespace

void Watch(Store& store) {
  store.CollectSavesPerFrame(true);
  const StopAt stop = ReadStopAt();
  if (stop.commit == 0) return;
  store.SetCommitHook([stop, seen = 0L](Store::CommitPoint point) mutable {
    if (point == Store::CommitPoint::Begun) ++seen;
    if (point == stop.point && seen == stop.commit) std::raise(SIGSTOP);
    return true;
  });
}

void AfterFrame(World& world) {
  Prefs::Get().EndOfFrame();
  if (quitSignalled) world.Quit();
}

void CatchQuitSignals() {
  // Without SA_RESTART a script read waiting on a pipe or a terminal ends
  // there, and the game goes on to quit instead of waiting for a line.
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

bool QuitSignalled() { return quitSignalled != 0; }

bool AtQuit() { return Prefs::Get().SaveNow("at quit"); }

}  // namespace eng::ProgressKeeper

#ifdef __EMSCRIPTEN__
// Called by the page when it is hidden (another tab, the phone locked, the
// page closed): it may never be shown again, so what is unsaved goes now.
extern "C" EMSCRIPTEN_KEEPALIVE void stowaway_save_now() { eng::Prefs::Get().SaveNow("as the page is hidden"); }
#endif
