// The real game on a save it cannot write: locked by another process, on a
// full disk, in a read-only directory, held by a second game, killed in the
// middle of saving. The player's progress is loaded, kept and never written
// over, and the game says on screen that it cannot save.
#include <gtest/gtest.h>

#include <random>

#include "../engine/store_fault_support.h"
#include "Models/PlayerData.h"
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

namespace {

// The player buys the first hat (300) from the start screen of level 7.
constexpr const char* kBuyScript =
    "frames 10\nclick UI/StartGame/ShopButton\nframes 2\nclick hat1/Purchase/buyButton\nframes 2\ndump state\n";

bool Owns(const Json& profile, const std::string& id) {
  if (!profile.is_object() || !profile.contains("items")) return false;
  for (const auto& e : profile["items"])
    if (e.value("id", "") == id) return e.value("owned", false);
  return false;
}

std::string LogOf(const fs::path& dir) {
  std::ifstream in(dir / "stowaway.log");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Polls the save until `done` holds for the saved profile; false after `seconds`.
template <class Done>
bool SaveShows(const fs::path& dir, Done done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  do {
    if (done(SavedProfile(dir))) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

}  // namespace

// Another program holds the save's write lock while the player buys a hat:
// the money and the hat stay in play, and once the lock goes they reach the
// disk, on the retry timer, at SIGTERM or at the end of the script.
TEST(SaveFaults, APurchaseMadeWhileTheSaveIsLockedLandsOnceTheLockGoes) {
  enum class End { Timer, Sigterm, EndOfScript };
  struct Case {
    const char* name;
    End end;
    const char* logSays;
  };
  const Case cases[] = {
      {"tried again on the timer", End::Timer, "Progress is saved again"},
      {"quit by SIGTERM", End::Sigterm, "Progress is saved at quit"},
      {"at the end of the script", End::EndOfScript, "Progress is saved at quit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir("game-buy-locked");
    MakeSave(dir);
    LockHolder other(dir / "prefs.db", "", LockHolder::Kind::Writer);
    ASSERT_TRUE(other.locked());
    const bool fed = c.end == End::EndOfScript;
    GameProcess game(dir.string(), fed ? "" : std::string(kBuyScript) + "seconds 600\n", "buy", {},
                     fed ? GameProcess::Script::Fed : GameProcess::Script::File);
    if (fed) game.Feed(kBuyScript);
    ASSERT_TRUE(game.WaitForOutput("\n")) << "the purchase is made";
    const auto docs = Documents(game.OutSoFar());
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]["profile"]["money"], 4321 - 300) << "the money is taken in play";
    EXPECT_EQ(SavedProfile(dir)["money"], 4321) << "nothing reached the locked save";

    other.Stop();
    if (c.end == End::Timer) {
      // The next try comes 5 s after the last; the bound is for a machine
      // so loaded that frames crawl.
      EXPECT_TRUE(SaveShows(
          dir, [](const Json& p) { return Owns(p, "hat1"); }, 180))
          << "the game plays on and tries again by itself";
      game.Signal(SIGTERM);
    } else if (c.end == End::Sigterm) {
      game.Signal(SIGTERM);
    } else {
      game.EndScript();
    }
    const auto run = game.Wait();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Json saved = SavedProfile(dir);
    EXPECT_EQ(saved["money"], 4321 - 300);
    EXPECT_TRUE(Owns(saved, "hat1"));
    EXPECT_NE(LogOf(dir).find(c.logSays), std::string::npos) << LogOf(dir);
  }
}

// A full disk while the player wins: the win is kept in play and reaches the
// disk once there is room again, by the time the game quits.
TEST(SaveFaults, AWinOnAFullDiskLandsOnceThereIsRoom) {
  const ScratchDir dir("game-win-full");
  Tmpfs disk(dir, 1 << 20);
  if (!disk.mounted()) GTEST_SKIP() << "no small tmpfs to fill (needs root): " << disk.why();
  MakeSave(dir);
  const fs::path filler = FillDisk(dir);
  GameProcess game(dir.string(), "seconds 600\n", "win-full", {"--autoplay", "--levels", "7-30"});
  ASSERT_TRUE(game.WaitForOutput("level 7: won")) << game.OutSoFar();
  EXPECT_EQ(SavedProfile(dir)["level"], 6) << "nothing reached the full disk";
  fs::remove(filler);
  game.Signal(SIGTERM);
  const auto run = game.Wait();
  // The bot stopped short of level 30, so it exits 1, but cleanly.
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.out.find("autoplay: "), std::string::npos) << run.out;
  const Json saved = SavedProfile(dir);
  EXPECT_GE(saved.value("level", 0), 7) << "the win is on disk";
  EXPECT_GE(saved.value("money", 0), 4321 + 100);
}

// Without its one-game lock (a dangling link where prefs.lock should be) the
// game cannot tell whether another plays on the same save: it plays on it
// read-only, says so with the save notice, and never writes it.
TEST(SaveFaults, WithoutItsLockFileTheGamePlaysReadOnly) {
  const ScratchDir dir("game-nolock");
  MakeSave(dir);
  fs::remove(dir / "prefs.lock");
  fs::create_symlink(dir / "gone" / "prefs.lock", dir / "prefs.lock");
  const auto run = RunGame(dir.string(), std::string(kBuyScript) + "dump scene\n", "nolock");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto docs = Documents(run.out);
  ASSERT_EQ(docs.size(), 2u) << run.out << run.err;
  EXPECT_EQ(docs[0]["profile"]["level"], 6) << "the player's profile, read";
  EXPECT_EQ(docs[0]["profile"]["money"], 4321 - 300);
  EXPECT_TRUE(ActiveInTree(docs[1], "SaveNotice"));
  EXPECT_NE(run.err.find("prefs.lock cannot be opened"), std::string::npos) << run.err;
  const Json saved = SavedProfile(dir);
  EXPECT_EQ(saved["money"], 4321) << "nothing is written";
  EXPECT_FALSE(Owns(saved, "hat1"));
  EXPECT_NE(LogOf(dir).find("Progress could not be saved at quit"), std::string::npos);
}

// Kills the game with kill -9 while the bot plays, stopped (by the store's
// own hook) inside one of its commits: with every row written but not yet
// committed, or right after the commit landed. Which commit and which point
// come from a fixed list of seeds, so a failure replays. After each kill the
// save opens, passes its integrity check, holds a profile that parses, has
// lost no level it had, and its level and money agree: every level raised
// was paid for (100 money at least, and the bot never spends).
TEST(SaveFaults, KilledInTheMiddleOfSavingTheSaveStaysWholeAndAgrees) {
  constexpr int kPaidPerLevel = 100;
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const ScratchDir dir("game-kill-" + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> commit(1, 12);
    std::bernoulli_distribution beforeCommit(0.5);
    int levelBefore = 0, moneyBefore = PlayerData::kNewProfileMoney;
    for (int round = 0; round < 4; ++round) {
      const int n = commit(rng);
      const std::string where = std::to_string(n) + (beforeCommit(rng) ? ":before" : ":after");
      SCOPED_TRACE("round " + std::to_string(round) + ", stopped in commit " + where);
      const std::string out = (fs::temp_directory_path() / ("stowaway-kill-" + std::to_string(::getpid()))).string();
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("STOWAWAY_STOP_AT_SAVE", where.c_str(), 1);
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(127);
        ::execl(STOWAWAY_EXE, STOWAWAY_EXE, "--headless", "--data-dir", dir.c_str(), "--seed", "7", "--autoplay",
                "--levels", "1-30", static_cast<char*>(nullptr));
        ::_exit(127);
      }
      int status = 0;
      ::waitpid(pid, &status, WUNTRACED);
      const bool stopped = WIFSTOPPED(status);
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      fs::remove(out);
      ASSERT_TRUE(stopped) << "the game ended before its commit " << where;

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
      EXPECT_FALSE(AnyMovedAside(dir));
      if (ReadValue(dir / "prefs.db", "PlayerData").empty()) continue;  // stopped in the very first commit
      const Json profile = SavedProfile(dir);
      ASSERT_TRUE(profile.is_object()) << ReadValue(dir / "prefs.db", "PlayerData");
      const int level = profile.value("level", -1);
      const int money = profile.value("money", -1);
      // After the last level the road starts over at the first; the rounds
      // here stop long before that.
      ASSERT_LT(level, 29);
      EXPECT_GE(level, levelBefore) << "a level that was saved is lost";
      EXPECT_GE(money - moneyBefore, kPaidPerLevel * (level - levelBefore))
          << "level " << level << " with " << money << " money, after level " << levelBefore << " with " << moneyBefore;
      levelBefore = level;
      moneyBefore = money;
    }
  }
}
