#pragma once
// Runs the real executable on a data directory, with a script, and gives back
// what it printed: for faults that only show across processes (a second
// game, a locked or read-only save, a kill in the middle of a save).
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"

namespace gametest {

struct GameRun {
  int exitCode = -1;  // -1: killed or not run
  std::string out, err;
};

// Starts the game with `--headless --data-dir DIR --script FILE`; the caller
// waits or kills. Output goes to files next to the script. A fed script is a
// pipe the test writes to while the game runs (Feed), and ends (EndScript).
class GameProcess {
 public:
  enum class Script { File, Fed };
  GameProcess(const std::string& dataDir, const std::string& script, const std::string& tag,
              const std::vector<std::string>& extraArgs = {}, Script kind = Script::File) {
    base_ =
        (std::filesystem::temp_directory_path() / ("stowaway-run-" + std::to_string(::getpid()) + "-" + tag)).string();
    if (kind == Script::Fed) {
      std::filesystem::remove(base_ + ".script");
      // Opened both ways, the pipe never blocks this side; the game's side
      // sees its end once this one is closed.
      if (::mkfifo((base_ + ".script").c_str(), 0600) == 0)
        feed_ = ::open((base_ + ".script").c_str(), O_RDWR | O_CLOEXEC);
    } else {
      std::ofstream(base_ + ".script") << script;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("SDL_VIDEODRIVER", "dummy", 1);
      if (!std::freopen((base_ + ".out").c_str(), "w", stdout) || !std::freopen((base_ + ".err").c_str(), "w", stderr))
        ::_exit(127);
      std::vector<std::string> args = {STOWAWAY_EXE, "--headless", "--data-dir",
                                       dataDir,      "--script",   base_ + ".script"};
      args.insert(args.end(), extraArgs.begin(), extraArgs.end());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
  }
  ~GameProcess() {
    EndScript();
    Kill();
    std::error_code ec;
    for (const char* ext : {".script", ".out", ".err"}) std::filesystem::remove(base_ + ext, ec);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  pid_t pid() const { return pid_; }
  void Feed(const std::string& lines) {
    if (feed_ >= 0) (void)!::write(feed_, lines.data(), lines.size());
  }
  void EndScript() {
    if (feed_ >= 0) ::close(feed_);
    feed_ = -1;
  }
  void Signal(int sig) {
    if (pid_ > 0) ::kill(pid_, sig);
  }
  // Waits until what the game printed holds `text`; false after `seconds`
  // or once the game has ended.
  bool WaitForOutput(const std::string& text, double seconds = 120) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (OutSoFar().find(text) != std::string::npos) return true;
      if (Ended()) return OutSoFar().find(text) != std::string::npos;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    Wait();
  }
  GameRun Wait() {
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
      run_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
      run_.out = Slurp(base_ + ".out");
      run_.err = Slurp(base_ + ".err");
    }
    return run_;
  }
  // The game has ended (it is left to Wait to reap it).
  bool Ended() const {
    if (pid_ <= 0) return true;
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_;
  }
  // What the game has printed so far.
  std::string OutSoFar() const { return Slurp(base_ + ".out"); }

 private:
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string base_;
  pid_t pid_ = -1;
  int feed_ = -1;
  GameRun run_;
};

inline GameRun RunGame(const std::string& dataDir, const std::string& script, const std::string& tag = "run") {
  GameProcess p(dataDir, script, tag);
  return p.Wait();
}

// The JSON documents a run printed, one per line.
inline std::vector<eng::json::Json> Documents(const std::string& out) {
  std::vector<eng::json::Json> docs;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) docs.push_back(eng::json::Json::parse(line, nullptr, false));
  return docs;
}

}  // namespace gametest
