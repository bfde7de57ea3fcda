// The real game on a save it cannot write: locked by another process, on a
// full disk, in a read-only directory, held by a second game, killed in the
// middle of saving. The player's progress is loaded, kept and never written
// over, and the game says on screen that it cannot save.
#include <gtest/gtest.h>

#include <random>

#include "../engine/store_fault_support.h"
#include "game_process.h"

namespace fs = std::filesystem;
using namespace storefault;
using eng::json::Json;
using gametest::Documents;
using gametest::GameProcess;
using gametest::RunGame;

namespace {

constexpr const char* kLookScript = "frames 10\ndump state\ndump scene\n";

// A save the game wrote itself, then moved on by the player: level 6 reached
// with 4321 money.
void MakeSave(const fs::path& dir) {
  const auto first = RunGame(dir.string(), "frames 3\n", "make");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  Json profile = Json::parse(ReadValue(dir / "prefs.db", "PlayerData"));
  profile["level"] = 6;
  profile["money"] = 4321;
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &h), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "update prefs set value=?1 where key='PlayerData'", -1, &st, nullptr);
  const std::string text = profile.dump();
  sqlite3_bind_text(st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
  ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(h);
}

Json SavedProfile(const fs::path& dir) {
  return Json::parse(ReadValue(dir / "prefs.db", "PlayerData"), nullptr, false);
}

// Whether the dumped tree holds an active object named `name`.
bool ActiveInTree(const Json& node, const std::string& name) {
  if (node.is_object()) {
    if (node.value("name", "") == name && node.value("active", false)) return true;
    if (node.contains("active") && !node.value("active", true)) return false;
    for (const char* key : {"children", "objects"})
      if (auto it = node.find(key); it != node.end())
        for (const auto& c : *it)
          if (ActiveInTree(c, name)) return true;
  }
  return false;
}

// The run played on the player's own profile and showed the notice.
void ExpectPlayedOnTheSaveWithTheNotice(const gametest::GameRun& run) {
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto docs = Documents(run.out);
  ASSERT_EQ(docs.size(), 2u) << run.out << run.err;
  EXPECT_EQ(docs[0]["profile"]["level"], 6) << "the player's profile, not a new one";
  EXPECT_EQ(docs[0]["profile"]["money"], 4321);
  EXPECT_EQ(docs[0]["scene"], "Level_7");
  EXPECT_TRUE(ActiveInTree(docs[1], "SaveNotice")) << "the player is told progress cannot be saved";
}

}  // namespace

TEST(SaveFaults, ALockedSaveIsPlayedOnAndKept) {
  const ScratchDir dir("game-locked");
  MakeSave(dir);
  LockHolder other(dir / "prefs.db");
  ASSERT_TRUE(other.locked());
  const auto run = RunGame(dir.string(), kLookScript, "locked");
  ExpectPlayedOnTheSaveWithTheNotice(run);
  EXPECT_NE(run.err.find("Progress cannot be saved right now"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("moved aside"), std::string::npos) << run.err;
  EXPECT_FALSE(AnyMovedAside(dir));
  other.Stop();
  EXPECT_EQ(SavedProfile(dir)["money"], 4321);
  EXPECT_EQ(SavedProfile(dir)["level"], 6);
}

TEST(SaveFaults, AReadOnlyDataDirectoryIsPlayedOnAndKept) {
  const ScratchDir dir("game-ro");
  ReadOnlyDir ro(dir, [&] { MakeSave(dir); });
  if (!ro.ok()) GTEST_SKIP() << "no read-only directory here: " << ro.why();
  const auto run = RunGame(dir.string(), kLookScript, "ro");
  ExpectPlayedOnTheSaveWithTheNotice(run);
  EXPECT_NE(run.err.find("loaded read-only"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("moved aside"), std::string::npos) << run.err;
  EXPECT_FALSE(AnyMovedAside(dir));
  EXPECT_EQ(SavedProfile(dir)["money"], 4321);
}

TEST(SaveFaults, AFullDiskIsPlayedOnAndKept) {
  const ScratchDir dir("game-full");
  Tmpfs disk(dir, 1 << 20);
  if (!disk.mounted()) GTEST_SKIP() << "no small tmpfs to fill (needs root): " << disk.why();
  MakeSave(dir);
  const fs::path filler = FillDisk(dir);
  const auto run = RunGame(dir.string(), kLookScript, "full");
  ExpectPlayedOnTheSaveWithTheNotice(run);
  EXPECT_FALSE(AnyMovedAside(dir));
  fs::remove(filler);
  EXPECT_EQ(SavedProfile(dir)["money"], 4321);
  EXPECT_EQ(SavedProfile(dir)["level"], 6);
}

TEST(SaveFaults, ASecondGameOnTheSameDataDirectoryExits) {
  const ScratchDir dir("game-two");
  MakeSave(dir);
  GameProcess first(dir.string(), "dump state\nseconds 600\n", "first");
  for (int i = 0; i < 200 && first.OutSoFar().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_FALSE(first.OutSoFar().empty()) << "the first game is running";

  const auto second = RunGame(dir.string(), "dump state\n", "second");
  EXPECT_EQ(second.exitCode, 3);
  EXPECT_EQ(second.out, "") << "it plays nothing";
  EXPECT_NE(second.err.find("Another game is already running with the data directory " + dir.string()),
            std::string::npos)
      << second.err;

  first.Kill();
  const auto third = RunGame(dir.string(), "dump state\n", "third");
  EXPECT_EQ(third.exitCode, 0) << "the lock died with the first game: " << third.err;
  EXPECT_EQ(SavedProfile(dir)["money"], 4321);
}

TEST(SaveFaults, StoredTextThatIsNotUtf8DumpsAfterTheBackup) {
  const ScratchDir dir("game-utf8");
  MakeSave(dir);
  {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &h), SQLITE_OK);
    sqlite3_exec(h, "update prefs set value=X'7B226E616D65223A22FF22' where key='PlayerData'", nullptr, nullptr,
                 nullptr);
    sqlite3_close(h);
  }
  const auto run = RunGame(dir.string(), "frames 3\ndump store\nframes 3\ndump store\n", "utf8");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto docs = Documents(run.out);
  ASSERT_EQ(docs.size(), 2u) << run.out << run.err;
  EXPECT_FALSE(docs[1].is_discarded());
  EXPECT_TRUE(docs[1].contains("PlayerData"));
}

// Kills the game at random moments while the bot plays and saves; after
// each kill the save opens, passes its integrity check, holds a profile that
// parses, and has lost at most the level that was being played.
TEST(SaveFaults, KilledAtRandomMomentsTheSaveStaysWhole) {
  const ScratchDir dir("game-kill");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> killAfterMs(20, 900);
  int levelBefore = 0;
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int wins = 0, lastWon = 0;
    // The bot plays from the saved profile; killed while it does.
    // Named before the fork: both sides must agree on the file.
    const std::string out = (fs::temp_directory_path() / ("stowaway-kill-" + std::to_string(::getpid()))).string();
    pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("SDL_VIDEODRIVER", "dummy", 1);
      if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(127);
      ::execl(STOWAWAY_EXE, STOWAWAY_EXE, "--headless", "--data-dir", dir.c_str(), "--autoplay", "--levels", "1-30",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    {
      std::ifstream in(out);
      for (std::string line; std::getline(in, line);) {
        int n = 0;
        if (std::sscanf(line.c_str(), "level %d: won", &n) == 1) {
          ++wins;
          lastWon = n;
        }
      }
    }
    fs::remove(out);

    // Killed before the store was first made: nothing to check yet.
    if (!fs::exists(dir / "prefs.db")) {
      levelBefore = 0;
      continue;
    }
    sqlite3* h = nullptr;
    const int opened = sqlite3_open_v2((dir / "prefs.db").c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
    if (opened != SQLITE_OK) sqlite3_close(h);
    ASSERT_EQ(opened, SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(h);
    if (ReadValue(dir / "prefs.db", "PlayerData").empty()) {
      levelBefore = 0;  // killed before the first save
      continue;
    }
    const Json profile = SavedProfile(dir);
    ASSERT_TRUE(profile.is_object()) << ReadValue(dir / "prefs.db", "PlayerData");
    const int level = profile.value("level", -1);
    EXPECT_GE(level, 0);
    EXPECT_FALSE(AnyMovedAside(dir));
    // After the last level the road starts over at the first: a wrap, not a
    // lost level. It may have come when this round won level 29 (the bot
    // reports a level once its road is done, so level 30's line can be cut
    // off), or when the round started on level 30 or on a saved 30 (the
    // next launch finishes a wrap cut short).
    const bool mayHaveWrapped = lastWon >= 29 || levelBefore >= 29;
    if (!mayHaveWrapped) {
      // Level N won is saved as level N; the one in play may be lost.
      EXPECT_GE(level, levelBefore) << "wins this round: " << wins;
      EXPECT_GE(level, lastWon - 1) << "wins this round: " << wins;
    }
    levelBefore = level;
  }
}
