// The log's terminal level: diagnostic (info) lines reach the terminal only
// when it is lowered, while the log file and captures get every line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"

namespace {

using eng::LogLevel;

// Whatever reaches std::cerr while it lives.
class StderrCapture {
 public:
  // Points std::cerr at the buffer and keeps the stream's former buffer. The destructor puts that
  // back before buffer_ is destroyed, so std::cerr is not left with a dangling pointer.
  StderrCapture() : old_(std::cerr.rdbuf(buffer_.rdbuf())) {}
  ~StderrCapture() { std::cerr.rdbuf(old_); }
  // A copy would restore the stream a second time, so copying is ruled out.
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;
  std::string text() const { return buffer_.str(); }

 private:
  // Must stay declared before old_, whose initialiser already uses this buffer.
  std::ostringstream buffer_;
  std::streambuf* old_;
};

// The log's settings are shared by the whole process, so the fixture saves the terminal level and
// restores it after each test, and gives each process its own directory.
class LogLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    level_ = eng::Log::TerminalLevel();
    eng::Log::SetQuiet(false);
    dir_ = std::filesystem::temp_directory_path() / ("stowaway-log-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    eng::Log::SetFile("");
    eng::Log::SetTerminalLevel(level_);
    // With an error code, a failed cleanup does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A file that cannot be opened reads as empty text, so a missing log shows up as a failed
  // comparison.
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir_;

 private:
  LogLevel level_ = LogLevel::Warning;
};

TEST_F(LogLevelTest, TheTerminalShowsWarningsAndErrorsByDefaultTheFileEverything) {
  eng::Log::SetTerminalLevel(LogLevel::Warning);
  ASSERT_TRUE(eng::Log::StartFile((dir_ / "game.log").string()));
  std::string shown;
  {
    StderrCapture err;
    eng::LogCapture capture;
    eng::Log::Info("False ===> True");
    eng::Log::Warning("a warning");
    eng::Log::Error("an error");
    shown = err.text();
    // The capture holds all three lines although the terminal level lets only two through to
    // std::cerr.
    EXPECT_EQ(capture.Lines().size(), 3u);
  }
  EXPECT_EQ(shown, "[warning] a warning\n[error] an error\n");
  EXPECT_EQ(Read(dir_ / "game.log"), "[info] False ===> True\n[warning] a warning\n[error] an error\n");
}

TEST_F(LogLevelTest, AVerboseTerminalShowsTheInfoLinesToo) {
  eng::Log::SetTerminalLevel(LogLevel::Info);
  StderrCapture err;
  eng::Log::Info("Destroy Button");
  EXPECT_EQ(err.text(), "[info] Destroy Button\n");
}

TEST_F(LogLevelTest, StartingAFileKeepsThePreviousRunsLogBesideIt) {
  const std::string path = (dir_ / "game.log").string();
  ASSERT_TRUE(eng::Log::StartFile(path));
  eng::Log::Error("first run");
  // Starting the same path again moves the first run's log to the name with ".1" and begins an
  // empty file.
  ASSERT_TRUE(eng::Log::StartFile(path));
  eng::Log::Error("second run");
  // The log is still open here, so a line has to reach the file as soon as it is logged.
  EXPECT_EQ(Read(path), "[error] second run\n");
  EXPECT_EQ(Read(path + ".1"), "[error] first run\n");
}

TEST(LogLevelNames, LevelNamesAreReadInAnyCase) {
  // "debug" is another name for the info level, as "warn" is for warning. Unknown names give no
  // level instead of a default.
  EXPECT_EQ(eng::Log::ParseLevel("debug"), LogLevel::Info);
  EXPECT_EQ(eng::Log::ParseLevel("DEBUG"), LogLevel::Info);
  EXPECT_EQ(eng::Log::ParseLevel("info"), LogLevel::Info);
  EXPECT_EQ(eng::Log::ParseLevel("Warning"), LogLevel::Warning);
  EXPECT_EQ(eng::Log::ParseLevel("warn"), LogLevel::Warning);
  EXPECT_EQ(eng::Log::ParseLevel("error"), LogLevel::Error);
  EXPECT_EQ(eng::Log::ParseLevel("loud"), std::nullopt);
  EXPECT_EQ(eng::Log::ParseLevel(""), std::nullopt);
}

TEST(AppOptionsVerbose, VerboseIsAnEngineFlag) {
  const char* argv[] = {"stowaway", "--verbose", "--autoplay"};
  const eng::AppOptions o = eng::ParseAppOptions(3, argv);
  EXPECT_TRUE(o.verbose);
  // The engine takes its own flag out and passes on what it does not know. The program name is not
  // part of the rest.
  EXPECT_EQ(o.rest, (std::vector<std::string>{"--autoplay"}));
  const char* plain[] = {"stowaway"};
  EXPECT_FALSE(eng::ParseAppOptions(1, plain).verbose);
}

}  // namespace
