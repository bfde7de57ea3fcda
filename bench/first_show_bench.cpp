// The frame in which a screen first shows, against the same screen's frame
// when it shows again, in the first level drawn by the software renderer.
// Before the screen opens the start screen stays up for two seconds, as a
// player looks at it: the slowest of those frames is reported too, with the
// load and its first frame, so work moved ahead of the show must make
// neither the new stall.
//
// First showing happens once per process (pictures, glyphs and sizes are
// kept for the process), so every iteration runs in a child process of its
// own; --benchmark_repetitions gives the medians. Under
// `valgrind --tool=callgrind --collect-atstart=no` only the frames that first
// show the screen are counted.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#if defined(__has_include)
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif
#endif
#ifndef CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "LevelGame.h"
#include "Models/DailyReward/PlayerDailyRewardData.h"
#include "Models/GameData.h"
#include "Models/LuckySpin/LuckySpinData.h"
#include "Models/UnlockingItem.h"
#include "UI/GamePlayUIControl.h"
#include "UI/ItemUnlocked/UnlockType.h"

namespace {

struct Opener {
  const char* name;
  std::function<void(GamePlayUIControl&)> show;
};

PlayerData& Profile() { return GameConfig::playerData(); }
UnlockingItem* Unlocking() {
  PlayerData& p = Profile();
  if (!p.unlockingItem) p.CreateNewUnLockingItem();
  return p.unlockingItem ? &*p.unlockingItem : nullptr;
}

const Opener kScreens[] = {
    {"Shop", [](GamePlayUIControl& ui) { ui.PlayerItems(); }},
    {"Upgrades", [](GamePlayUIControl& ui) { ui.UpgradeItems(); }},
    {"DailyReward", [](GamePlayUIControl& ui) { ui.DailyReward(&GameConfig::playerDailyRewardData()); }},
    {"LuckySpin", [](GamePlayUIControl& ui) { ui.LuckySpin(&GameConfig::luckySpinData()); }},
    {"Victory", [](GamePlayUIControl& ui) { ui.Victory(Unlocking()); }},
    {"Gift", [](GamePlayUIControl& ui) { ui.Gift(Unlocking()); }},
    {"TopPrize", [](GamePlayUIControl&) { UiManager::instance->TopPrize(); }},
    {"ItemUnlocked",
     [](GamePlayUIControl& ui) { ui.ItemUnlocked(GameConfig::gameData().GetItem("gun"), UNLOCK_TYPE::TOP_PRIZE); }},
};

struct Sample {
  double load = 0, slowestBefore = 0, cold = 0, warm = 0;
  bool ok = false;
};

double Seconds(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

Sample Measure(const Opener& opener) {
  Sample s;
  bench::LevelGame g(1, {.drawn = true, .audible = true});
  s.load = Seconds([&] {
    g.world->LoadSceneNow(g.sceneName());
    g.Frame();
  });
  GamePlayUIControl* ui = UiManager::instance ? UiManager::instance->GetComponent<GamePlayUIControl>() : nullptr;
  if (!ui) return s;
  for (int i = 0; i < 120; ++i) s.slowestBefore = std::max(s.slowestBefore, Seconds([&] { g.Frame(); }));
  // The show is asked for as a tap would, inside the frame it belongs to.
  CALLGRIND_TOGGLE_COLLECT;
  s.cold = Seconds([&] {
    opener.show(*ui);
    g.Frame();
  });
  CALLGRIND_TOGGLE_COLLECT;
  for (int i = 0; i < 30; ++i) g.Frame();
  ui->StartGame();
  for (int i = 0; i < 30; ++i) g.Frame();
  s.warm = Seconds([&] {
    opener.show(*ui);
    g.Frame();
  });
  s.ok = true;
  return s;
}

// Runs Measure in a child process and reads its sample back.
Sample MeasureInChild(const Opener& opener) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const Sample s = Measure(opener);
    const ssize_t n = write(fds[1], &s, sizeof s);
    _exit(n == static_cast<ssize_t>(sizeof s) ? 0 : 1);
  }
  close(fds[1]);
  Sample s;
  const bool read_ok = pid > 0 && read(fds[0], &s, sizeof s) == static_cast<ssize_t>(sizeof s);
  close(fds[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  if (!read_ok) return {};
  return s;
}

void BM_FirstShowFrame(benchmark::State& state, const Opener& opener) {
  for (auto _ : state) {
    const Sample s = MeasureInChild(opener);
    if (!s.ok) {
      state.SkipWithError("the screen could not be shown");
      return;
    }
    state.SetIterationTime(s.cold);
    state.counters["cold_ms"] = s.cold * 1e3;
    state.counters["warm_ms"] = s.warm * 1e3;
    state.counters["slowestBefore_ms"] = s.slowestBefore * 1e3;
    state.counters["loadAndFirstFrame_ms"] = s.load * 1e3;
  }
}
const bool kRegistered = [] {
  for (const Opener& o : kScreens)
    benchmark::RegisterBenchmark((std::string("BM_FirstShowFrame/") + o.name).c_str(), BM_FirstShowFrame, o)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
