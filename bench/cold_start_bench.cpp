// The windowed start of the game to its first frame (and out again), beside
// the same for the smallest SDL program that shows one text, on the same X
// server: wall time and peak memory of each process. Needs a display
// (scripts/bench.sh starts a virtual one when there is none).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Run {
  bool ok = false;
  double seconds = 0;
  double peakMiB = 0;
};

Run Start(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return {};
  Run r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run under an X server (scripts/bench.sh starts one)");
    return;
  }
  double peak = 0;
  for (auto _ : state) {
    const Run r = Start(args);
    if (!r.ok) {
      state.SkipWithError(("the program failed: " + args[0]).c_str());
      return;
    }
    state.SetIterationTime(r.seconds);
    peak = std::max(peak, r.peakMiB);
  }
  state.counters["peak_MiB"] = peak;
}

void BM_ColdStartEmptySdlProgram(benchmark::State& state) { Measure(state, {EMPTY_SDL_APP}); }
BENCHMARK(BM_ColdStartEmptySdlProgram)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ColdStartGame(benchmark::State& state) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("stowaway-cold-" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(dir);
  // A fresh profile each time would measure the first save too; one profile
  // made by the first run is what a returning player starts with.
  Measure(state, {STOWAWAY_EXE, "--data-dir", dir, "--frames", "1"});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStartGame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
