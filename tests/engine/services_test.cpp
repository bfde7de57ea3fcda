/*
 * Drives the ad, analytics and URL services through their public calls and checks what comes back
 * through callbacks, a presenter, the log and files on disk. Requests are answered later, so a
 * test makes a call, checks that nothing has arrived yet, then steps the World or calls Advance or
 * Deliver to let the answer through. The ad tests share a fixture with short countdowns. The
 * analytics tests share one with a private directory, where they plant files in a chosen state and
 * read back what the service left.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Url.h"
#include "test_support.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

using testsupport::kFrame;
using testsupport::Mentions;

// Every answer a request received, in order.
struct Answers {
  std::vector<bool> got;
  // The callback keeps a pointer to this object, so an Answers must stay in place until the
  // service can no longer answer. Answers are appended, not overwritten, so a duplicate shows up
  // as a second entry.
  AdService::RewardCallback Callback() {
    return [this](bool completed) { got.push_back(completed); };
  }
};

// Members are destroyed in reverse order, so the world goes before the ad service that was added
// to it by reference.
struct AdWorld : ::testing::Test {
  AdService ads{AdService::Options{.rewardedSeconds = 3, .interstitialSeconds = 2}};
  World world;
  AdWorld() {
    world.AddSystem(ads);
    ads.Initialize();
  }
  void Run(float seconds) {
    // Rounds rather than truncates, because a quotient such as 1.0 / 0.02 may land just below 50
    // in floating point and would lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
};

// Records what a UI layer would be told to draw.
struct Screen : AdPresenter {
  std::vector<std::string> calls;
  // Negative until the first refresh, a value no countdown would show.
  float lastSecondsLeft = -1;
  BannerView banner;
  void OpenPanel(const AdPanelView& v) override {
    calls.push_back(v.kind == AdKind::RewardedVideo ? "open video" : "open interstitial");
  }
  void RefreshPanel(const AdPanelView& v) override { lastSecondsLeft = v.secondsLeft; }
  void ClosePanel() override { calls.push_back("close"); }
  void ShowBanner(const BannerView& b) override { banner = b; }
};

// For files known to hold only whole JSON lines: each parse result is dereferenced without a
// check.
std::vector<json::Json> ReadLines(const std::string& path) {
  std::vector<json::Json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(*json::Parse(line));
  return out;
}

// A small tmpfs mounted on `dir` while it lives (root only).
struct ScratchMount {
  fs::path dir;
  bool mounted = false;
  std::string why;
  ScratchMount(const fs::path& d, std::size_t bytes) : dir(d) {
    mounted = ::mount("tmpfs", d.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0;
    // Turns errno into text at once, since later calls may overwrite it; the test shows it when it
    // skips.
    if (!mounted) why = std::strerror(errno);
  }
  ~ScratchMount() {
    // A detached unmount succeeds even if a file on the mount is still open. It runs when the test
    // body ends, before the fixture removes the directory.
    if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
  }
  // A copy would unmount the same directory a second time.
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;
};

struct DataDir : ::testing::Test {
  // The process id and the test's name keep tests that run at the same time out of each other's
  // files.
  fs::path dir = fs::temp_directory_path() / ("stowaway-services-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Clears what an earlier run with the same process id may have left. The directory is not
  // created here, so a test that plants files creates it first.
  DataDir() { fs::remove_all(dir); }
  ~DataDir() override {
    fs::remove_all(dir);
    // Undoes a fixed clock, which would otherwise carry over into later tests in this process.
    Clock::UseSystem();
  }
};

}  // namespace

TEST_F(AdWorld, InstantModesAnswerEachRequestExactlyOnceAndNeverInsideTheCall) {
  struct Case {
    AdMode mode;
    bool available;
    bool completed;
  };
  const Case cases[] = {
      {AdMode::Complete, true, true},
      {AdMode::Close, true, false},
      {AdMode::Unavailable, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AdModeName(c.mode)));
    ads.SetMode(c.mode);
    EXPECT_EQ(ads.IsRewardedVideoAvailable(), c.available);
    Answers a;
    ads.ShowRewardedVideo(a.Callback());
    EXPECT_TRUE(a.got.empty()) << "the answer comes from the main loop, later";
    EXPECT_FALSE(ads.panelOpen());
    world.Step(kFrame);
    ASSERT_EQ(a.got, std::vector<bool>{c.completed});
    ads.PressClose();  // a stray close: nothing is open
    // Fifty more frames, so that a late second answer would arrive while `a` still exists and be
    // counted.
    Run(1.0f);
    EXPECT_EQ(a.got.size(), 1u);
  }
}

TEST_F(AdWorld, PanelClosedEarlyIsNotCompletedAndASecondCloseChangesNothing) {
  Answers a;
  ads.ShowRewardedVideo(a.Callback());
  EXPECT_TRUE(ads.panelOpen());
  EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "one ad at a time";
  Run(1.0f);
  ASSERT_TRUE(ads.panel());
  // 50 frames of 0.02 s leave 2 of the 3 seconds. The tolerance absorbs the rounding of the
  // repeated float steps.
  EXPECT_NEAR(ads.panel()->secondsLeft, 2.0f, 1e-3f);
  EXPECT_FALSE(ads.panel()->rewardEarned);
  ads.PressClose();
  ads.PressClose();
  EXPECT_FALSE(ads.panelOpen());
  // Longer than the whole 3-second video: a countdown still running after the close would add a
  // second answer here.
  Run(5.0f);
  EXPECT_EQ(a.got, std::vector<bool>{false});
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

TEST_F(AdWorld, PanelWatchedToTheEndCompletesOnce) {
  Answers a;
  ads.ShowRewardedVideo(a.Callback());
  // 145 frames, 2.9 of the 3 seconds; the 10 frames further down bring it to 3.1, past the end.
  Run(2.9f);
  EXPECT_TRUE(a.got.empty());
  EXPECT_TRUE(ads.panelOpen());
  Run(0.2f);  // the countdown ends and the panel closes by itself
  EXPECT_FALSE(ads.panelOpen());
  EXPECT_EQ(a.got, std::vector<bool>{true});
  ads.PressClose();
  Run(1.0f);
  EXPECT_EQ(a.got, std::vector<bool>{true});
}

TEST(AdService, WithoutAutoCloseTheRewardWaitsForTheCloseButton) {
  AdService ads(AdService::Options{.rewardedSeconds = 1, .autoClose = false});
  ads.Initialize();
  Answers a;
  ads.ShowRewardedVideo(a.Callback());
  // No World here, so the test advances the service itself. One step of 5 s runs well past the
  // 1-second video, and the panel must still be there.
  ads.Advance(5.0f);
  ASSERT_TRUE(ads.panel());
  EXPECT_TRUE(ads.panel()->rewardEarned);
  EXPECT_TRUE(a.got.empty());
  ads.PressClose();
  ads.PressClose();
  // The first step gives the close time to deliver its answer; the next would reveal a second
  // answer from the repeated close.
  ads.Advance(0.02f);
  ads.Advance(0.02f);
  EXPECT_EQ(a.got, std::vector<bool>{true});
}

TEST_F(AdWorld, RequestsThatCannotBeShownStillGetTheirOneAnswer) {
  Answers first, second, early;
  ads.ShowRewardedVideo(first.Callback());
  ads.ShowRewardedVideo(second.Callback());  // while the first is on screen
  world.Step(kFrame);
  EXPECT_EQ(second.got, std::vector<bool>{false});
  EXPECT_TRUE(first.got.empty());
  ads.PressClose();
  world.Step(kFrame);
  EXPECT_EQ(first.got, std::vector<bool>{false});

  // Not added to the world, so only the direct Advance below moves it. The log capture has to
  // exist before the request that causes the warning.
  AdService cold;  // never initialised
  LogCapture log;
  EXPECT_FALSE(cold.IsRewardedVideoAvailable());
  cold.ShowRewardedVideo(early.Callback());
  cold.Advance(kFrame);
  EXPECT_EQ(early.got, std::vector<bool>{false});
  EXPECT_TRUE(Mentions(log, "before Initialize"));
}

TEST_F(AdWorld, CallbackMayAskForTheNextVideo) {
  ads.SetMode(AdMode::Complete);
  int answers = 0;
  // The function captures itself by reference so that it can pass itself on. Answers 1 and 2 ask
  // again and the third stops, all well within the 10 frames run below.
  std::function<void(bool)> again = [&](bool) {
    if (++answers < 3) ads.ShowRewardedVideo(again);
  };
  ads.ShowRewardedVideo(again);
  Run(0.2f);
  EXPECT_EQ(answers, 3);
}

TEST_F(AdWorld, InterstitialAndBannerReachThePresenter) {
  Screen screen;
  ads.SetPresenter(&screen);
  ads.ShowBanner();
  EXPECT_TRUE(screen.banner.visible);
  EXPECT_EQ(screen.banner.position, BannerPosition::Bottom);
  EXPECT_EQ(screen.banner.height, 100) << "smart size: 50 units of a 640-unit-high phone, 2 pixels each";
  int closed = 0;
  ads.ShowInterstitial([&] { ++closed; });
  Run(1.0f);
  EXPECT_NEAR(screen.lastSecondsLeft, 1.0f, 1e-3f);
  // Brings the total to 2.1 s, past the 2-second interstitial, which then closes without a button
  // press.
  Run(1.1f);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"open interstitial", "close"}));
  ads.SetMode(AdMode::Close);
  ads.ShowInterstitial([&] { ++closed; });
  world.Step(kFrame);
  EXPECT_EQ(closed, 2) << "not shown, but the caller still hears it is over";
  ads.HideBanner();
  EXPECT_FALSE(screen.banner.visible);
  // The screen is a local that dies before the fixture's ad service, so the service must let go of
  // the pointer first.
  ads.SetPresenter(nullptr);

  EXPECT_EQ(AdService::SmartBannerHeight(320), 32);
  EXPECT_EQ(AdService::SmartBannerHeight(640), 50);
  EXPECT_EQ(ParseAdMode("unavailable"), AdMode::Unavailable);
  EXPECT_EQ(ParseAdMode("sometimes"), std::nullopt);
}

TEST_F(DataDir, AnalyticsWritesOneJsonLinePerEvent) {
  // Fixed at 10:00:00; the one-second step below moves it on, which is why the expected lines say
  // 10:00:01.
  Clock::SetFixed({2025, 3, 4, 10, 0, 0});
  AnalyticsService analytics(dir.string());
  World world;
  world.AddSystem(analytics);
  bool ready = false;
  analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
    EXPECT_EQ(s, DependencyStatus::Available);
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.LogEvent(AnalyticsService::kEventAppOpen);
    ready = true;
  });
  EXPECT_FALSE(ready) << "the check completes on a later pass of the main loop";
  world.Step(1.0f);
  ASSERT_TRUE(ready);
  analytics.LogEvent("Result_Win_Ads coin");
  analytics.LogEvent("Lucky Spin", "Spin", "Free Spin");
  analytics.SetAnalyticsCollectionEnabled(false);
  analytics.LogEvent("dropped");
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.LogEvent("level_Play_0");
  world.RemoveSystem(analytics);

  EXPECT_EQ(analytics.filePath(), (dir / "analytics.jsonl").string());
  const auto lines = ReadLines(analytics.filePath());
  // Five events were logged, but the one sent while collection was off is neither written nor
  // counted.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].dump(), R"({"time":"2025-03-04 10:00:01","name":"app_open"})");
  EXPECT_EQ(lines[1]["name"], "Result_Win_Ads coin") << "spaces are kept";
  EXPECT_EQ(lines[2].dump(), R"({"time":"2025-03-04 10:00:01","name":"Lucky Spin","params":{"Spin":"Free Spin"}})");
  EXPECT_EQ(lines[3]["name"], "level_Play_0");
  EXPECT_EQ(analytics.eventsWritten(), 4);
}

TEST_F(DataDir, AnalyticsThatCannotWriteSaysSoOnceAndCarriesOn) {
  fs::create_directories(dir);
  std::ofstream(dir / "file") << "x";
  AnalyticsService analytics((dir / "file" / "sub").string());  // a directory below a file
  // Starts as the opposite of the expected result, so the check below also proves that the
  // callback ran.
  DependencyStatus status = DependencyStatus::Available;
  analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
  analytics.Deliver();
  EXPECT_EQ(status, DependencyStatus::UnavailableOther);
  // Capturing starts after the dependency check, so only messages from the events count. Two
  // events fail to be written, yet the complaint must appear once; the empty name has its own
  // message.
  LogCapture log;
  analytics.LogEvent("a");
  analytics.LogEvent("b", "p", "v");
  analytics.LogEvent("");
  EXPECT_EQ(Mentions(log, "Analytics: cannot write"), 1);
  EXPECT_TRUE(Mentions(log, "without a name"));
  EXPECT_EQ(analytics.eventsWritten(), 0);
}

namespace {
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// Exactly `bytes` bytes of whole JSON lines (the last one stretched to fit).
std::string JsonLines(std::size_t bytes) {
  // The wrapping takes 12 bytes, so a full line is 1012. For 4086 bytes the loop adds three lines
  // (3036), leaving 1050: a last line of 1038 letters plus 12. The size asked for must be at least
  // 12, or the subtraction below would wrap around.
  const std::string line = std::string(R"({"name":")") + std::string(1000, 'x') + "\"}\n";
  std::string out;
  while (out.size() + 2 * line.size() <= bytes) out += line;
  const std::size_t rest = bytes - out.size();
  out += R"({"name":")" + std::string(rest - 12, 'y') + "\"}\n";
  return out;
}
// Every line of the file, whole lines only: none may be cut or run together.
bool EveryLineIsJson(const fs::path& path) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!json::Parse(line)) return false;
  return true;
}
}  // namespace

// A line cut short (a game killed mid-write, a full disk) is ended before
// the next event, so that one is a line of JSON of its own.
TEST_F(DataDir, AnalyticsStartsAFreshLineAfterACutOne) {
  fs::create_directories(dir);
  const std::string whole = R"({"time":"2025-03-04 10:00:00","name":"app_open"})"
                            "\n";
  std::ofstream(dir / "analytics.jsonl", std::ios::binary) << whole << R"({"time":"2025-03-04 10:0)";
  AnalyticsService analytics(dir.string());
  analytics.LogEvent("level_Play_0");
  std::ifstream in(analytics.filePath());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The whole line, the cut one and the new event. Had the event been appended straight to the cut
  // text, there would be only two.
  ASSERT_EQ(lines.size(), 3u) << Slurp(analytics.filePath());
  EXPECT_EQ(lines[1], R"({"time":"2025-03-04 10:0)") << "the cut line is left as it was";
  ASSERT_TRUE(json::Parse(lines[2]));
  EXPECT_EQ((*json::Parse(lines[2]))["name"], "level_Play_0");
}

// On a disk with room for part of a line only, nothing of the line is left;
// once there is room again, the next event is written whole.
TEST_F(DataDir, AnalyticsOnAFullDiskLeavesNoHalfLine) {
  fs::create_directories(dir);
  // 64 KB is 16 pages of 4096 bytes. Declared before the service, so the service is destroyed
  // while the disk is still mounted.
  const ScratchMount disk(dir, 64 << 10);
  if (!disk.mounted) GTEST_SKIP() << "no small tmpfs to fill (needs root): " << disk.why;
  // Whole lines up to 10 bytes short of a page: the next line fits only in part.
  const std::string start = JsonLines(4096 - 10);
  // Written before the filler, so this file already owns its page. Once the filler has taken the
  // rest, only the 10 bytes left in that page can be appended.
  std::ofstream(dir / "analytics.jsonl", std::ios::binary) << start;
  const fs::path filler = dir / "filler";
  {
    std::ofstream f(filler, std::ios::binary);
    const std::string block(4096, 'f');
    while (f.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
  AnalyticsService analytics(dir.string());
  analytics.LogEvent("Result_Win_Coin_with_a_name_long_enough_not_to_fit");
  EXPECT_EQ(Slurp(analytics.filePath()), start) << "no part of the line is left";
  // Gives the pages back, so the same service can write again without being recreated.
  fs::remove(filler);
  analytics.LogEvent("level_Play_1");
  EXPECT_TRUE(EveryLineIsJson(analytics.filePath())) << Slurp(analytics.filePath());
  EXPECT_EQ(analytics.eventsWritten(), 1);
}

// Past 1 MB the file starts over; the previous one is kept, one only.
TEST_F(DataDir, AnalyticsRotatesAtOneMegabyteKeepingOneOldFile) {
  fs::create_directories(dir);
  const fs::path file = dir / "analytics.jsonl";
  // Replaces the file behind the service's back while the service is alive, so rotation has to
  // follow the file's real size at each event, not one remembered from construction.
  auto fillTo = [&](std::size_t bytes) { std::ofstream(file, std::ios::binary | std::ios::trunc) << JsonLines(bytes); };
  AnalyticsService analytics(dir.string());
  // The "fits" line takes 45 bytes with its time and newline, so it stays within the 100 left.
  fillTo(1024 * 1024 - 100);
  analytics.LogEvent("fits");
  EXPECT_FALSE(fs::exists(dir / "analytics.jsonl.1")) << "below 1 MB nothing turns";
  const auto kept = fs::file_size(file);
  fillTo(1024 * 1024);
  const auto full = fs::file_size(file);
  analytics.LogEvent("level_Play_0");
  ASSERT_TRUE(fs::exists(dir / "analytics.jsonl.1"));
  EXPECT_EQ(fs::file_size(dir / "analytics.jsonl.1"), full);
  const auto lines = ReadLines(file.string());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "level_Play_0");
  fillTo(1024 * 1024);
  analytics.LogEvent("level_Play_1");
  EXPECT_FALSE(fs::exists(dir / "analytics.jsonl.2"));
  EXPECT_EQ(fs::file_size(dir / "analytics.jsonl.1"), full) << "the older file is replaced";
  EXPECT_LE(kept, 1024u * 1024) << "the line that fits went into the file";
}

TEST(Url, OpenGoesThroughTheInstalledOpener) {
  auto recorder = std::make_unique<RecordingUrlOpener>();
  // Taken before the move, as the installer takes ownership. It is valid only until the previous
  // opener is put back at the end.
  RecordingUrlOpener* seen = recorder.get();
  auto previous = InstallUrlOpener(std::move(recorder));
  const std::string store = "https://store.example/app?id=" + std::string(ApplicationIdentifier());
  EXPECT_TRUE(OpenURL(store));
  LogCapture log;
  EXPECT_FALSE(OpenURL(""));
  EXPECT_TRUE(Mentions(log, "no address"));
  // Holds the store address alone: the empty one was refused before it reached the opener.
  EXPECT_EQ(seen->opened, std::vector<std::string>{store});
  EXPECT_FALSE(ApplicationIdentifier().empty());
  InstallUrlOpener(std::move(previous));
}
