// The store under faults: only a damaged save is moved aside; a save that is
// locked, on a full disk or in a read-only directory is kept, loaded where it
// can be, never written over, and saving resumes once the fault is gone.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/core/StoreLock.h"
#include "store_fault_support.h"

namespace fs = std::filesystem;
using namespace storefault;

namespace {

const std::string kProfile = R"({"money":1234,"level":7})";
const std::string kDefault = R"({"money":500,"level":0})";

// A save as the game leaves it: written, then closed.
void WriteSave(const fs::path& dir) {
  auto s = eng::Store::Open(dir.string());
  s->SetString("PlayerData", kProfile);
  s->SetInt("CurrentLevel", 7);
  ASSERT_TRUE(s->Save());
}

// Whether any line holds `part`.
bool Said(const eng::LogCapture& log, const std::string& part) {
  for (const auto& l : log.Lines())
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

int Errors(const eng::LogCapture& log) {
  int n = 0;
  for (const auto& l : log.Lines()) n += l.level == eng::LogLevel::Error;
  return n;
}

}  // namespace

TEST(StoreFaults, ALockedSaveIsLoadedReadOnlyAndNeverWrittenOver) {
  const ScratchDir dir("locked");
  WriteSave(dir);
  LockHolder other(dir / "prefs.db");
  ASSERT_TRUE(other.locked());

  eng::LogCapture log;
  auto s = eng::Store::Open(dir.string());
  EXPECT_FALSE(AnyMovedAside(dir)) << "a lock is no damage";
  EXPECT_TRUE(s->SavingBlocked());
  EXPECT_EQ(s->blockedEpisodes(), 1);
  EXPECT_EQ(Errors(log), 1);
  EXPECT_TRUE(Said(log, "Progress cannot be saved right now")) << s->problem();
  EXPECT_EQ(s->GetString("PlayerData"), kProfile) << "what can be read is loaded";

  // The game plays on and changes the profile.
  s->SetRetryInterval(0);
  s->SetString("PlayerData", kDefault);
  s->SetInt("fresh", 1);
  EXPECT_FALSE(s->Save());
  EXPECT_FALSE(s->Save());
  EXPECT_EQ(Errors(log), 1) << "said once";

  // The lock goes away (its holder is killed mid-transaction): saving resumes.
  // The file was read past the lock, but nothing changed there meanwhile, so
  // this run's profile is written.
  other.Stop();
  EXPECT_TRUE(s->Save()) << s->problem();
  EXPECT_FALSE(s->SavingBlocked());
  EXPECT_TRUE(Said(log, "Progress is saved again"));
  EXPECT_EQ(ReadValue(dir / "prefs.db", "fresh"), "1");
  EXPECT_EQ(ReadValue(dir / "prefs.db", "PlayerData"), kDefault);
}

TEST(StoreFaults, ASaveChangedBehindALockIsNeverWrittenOver) {
  // Another game commits a newer profile and keeps the file locked: this one
  // can read only the older main file, and must not write over the newer one.
  const ScratchDir dir("changed");
  WriteSave(dir);
  const std::string newer = R"({"money":9999,"level":12})";
  LockHolder other(dir / "prefs.db",
                   "UPDATE prefs SET value='" + newer + "' WHERE key='PlayerData'; COMMIT; BEGIN EXCLUSIVE;");
  ASSERT_TRUE(other.locked());
  eng::LogCapture log;
  auto s = eng::Store::Open(dir.string());
  EXPECT_FALSE(AnyMovedAside(dir));
  EXPECT_TRUE(s->SavingBlocked());
  EXPECT_EQ(s->GetString("PlayerData"), kProfile) << "the older profile is what could be read";
  s->SetRetryInterval(0);
  s->SetString("PlayerData", kDefault);
  s->SetInt("fresh", 1);
  EXPECT_FALSE(s->Save());
  other.Stop();
  s->SetInt("fresh", 2);
  EXPECT_TRUE(s->Save());
  EXPECT_TRUE(Said(log, "that were not read at start are kept as they are"));
  EXPECT_EQ(ReadValue(dir / "prefs.db", "PlayerData"), newer) << "the newer profile is kept";
  EXPECT_EQ(ReadValue(dir / "prefs.db", "fresh"), "2");
  EXPECT_EQ(ReadValue(dir / "prefs.db", "CurrentLevel"), "7");
}

TEST(StoreFaults, AReadOnlyDirectoryLoadsTheSaveAndMovesNothing) {
  // Cleanly closed, and left by a killed game with its journal files.
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "journal files left" : "cleanly closed");
    const ScratchDir dir(killed ? "ro-killed" : "ro-clean");
    ReadOnlyDir ro(dir, [&] {
      if (!killed) {
        WriteSave(dir);
        return;
      }
      const pid_t child = ::fork();
      if (child == 0) {
        auto s = eng::Store::Open(dir.string());
        s->SetString("PlayerData", kProfile);
        s->Save();
        ::kill(::getpid(), SIGKILL);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
    });
    if (!ro.ok()) GTEST_SKIP() << "no read-only directory here: " << ro.why();
    eng::LogCapture log;
    auto s = eng::Store::Open(dir.string());
    EXPECT_EQ(s->GetString("PlayerData"), kProfile);
    EXPECT_TRUE(s->SavingBlocked());
    EXPECT_EQ(Errors(log), 1);
    EXPECT_TRUE(Said(log, "loaded read-only")) << s->problem();
    EXPECT_FALSE(AnyMovedAside(dir));
    EXPECT_FALSE(Said(log, "moved aside"));
    s->SetRetryInterval(0);
    s->SetInt("x", 1);
    EXPECT_FALSE(s->Save());
    EXPECT_EQ(Errors(log), 1);
  }
}

TEST(StoreFaults, ADamagedSaveInAReadOnlyDirectoryIsReportedAsNotMoved) {
  const ScratchDir dir("ro-damaged");
  ReadOnlyDir ro(dir, [&] {
    std::ofstream garbage(dir / "prefs.db", std::ios::binary);
    garbage << std::string(4096, '\x5a');
  });
  if (!ro.ok()) GTEST_SKIP() << "no read-only directory here: " << ro.why();
  eng::LogCapture log;
  auto s = eng::Store::Open(dir.string());
  EXPECT_TRUE(Said(log, "could not be moved aside"));
  EXPECT_FALSE(Said(log, "it was moved aside"));
  EXPECT_TRUE(fs::exists(dir / "prefs.db"));
  EXPECT_TRUE(s->SavingBlocked());
}

TEST(StoreFaults, AFullDiskKeepsTheSaveAndSavingResumesWhenThereIsRoom) {
  const ScratchDir dir("full");
  Tmpfs disk(dir, 256 << 10);
  if (!disk.mounted()) GTEST_SKIP() << "no small tmpfs to fill (needs root): " << disk.why();
  WriteSave(dir);

  // During play.
  {
    auto s = eng::Store::Open(dir.string());
    ASSERT_FALSE(s->SavingBlocked());
    s->SetRetryInterval(0);
    const fs::path filler = FillDisk(dir);
    eng::LogCapture log;
    s->SetString("big", std::string(64 << 10, 'x'));
    EXPECT_FALSE(s->Save());
    EXPECT_FALSE(s->Save());
    EXPECT_TRUE(s->SavingBlocked());
    EXPECT_EQ(Errors(log), 1);
    EXPECT_TRUE(Said(log, "Progress cannot be saved right now"));
    fs::remove(filler);
    EXPECT_TRUE(s->Save());
    EXPECT_FALSE(s->SavingBlocked());
    EXPECT_TRUE(Said(log, "Progress is saved again"));
  }
  EXPECT_EQ(ReadValue(dir / "prefs.db", "big").size(), std::size_t(64 << 10));

  // At launch, with the save there and with none yet.
  const fs::path filler = FillDisk(dir);
  {
    eng::LogCapture log;
    auto s = eng::Store::Open(dir.string());
    EXPECT_EQ(s->GetString("PlayerData"), kProfile);
    EXPECT_FALSE(AnyMovedAside(dir));
    EXPECT_FALSE(Said(log, "moved aside"));
  }
  {
    const fs::path sub = dir / "new";
    fs::remove(filler);
    fs::create_directories(sub);
    FillDisk(dir);  // the same file name: removed below
    eng::LogCapture log;
    auto s = eng::Store::Open(sub.string());
    EXPECT_TRUE(s->SavingBlocked());
    EXPECT_FALSE(AnyMovedAside(sub));
    EXPECT_FALSE(fs::exists(sub / "prefs.db")) << "no empty file is left behind";
    EXPECT_TRUE(Said(log, "Progress cannot be saved right now"));
  }
  fs::remove(filler);
  EXPECT_EQ(ReadValue(dir / "prefs.db", "PlayerData"), kProfile);
}

TEST(StoreFaults, OnlyReallyDamagedSavesAreMovedAside) {
  struct Case {
    const char* name;
    void (*damage)(const fs::path& db);
  };
  const Case cases[] = {
      {"not a database",
       [](const fs::path& db) {
         std::ofstream f(db, std::ios::binary | std::ios::trunc);
         f << std::string(8192, '\x5a');
       }},
      {"a damaged page",
       [](const fs::path& db) {
         // Page 2 holds the table: overwrite its header with garbage.
         std::fstream f(db, std::ios::binary | std::ios::in | std::ios::out);
         f.seekp(4096);
         f << std::string(64, '\xff');
       }},
      {"another program's database",
       [](const fs::path& db) {
         fs::remove(db);
         sqlite3* h = nullptr;
         sqlite3_open(db.c_str(), &h);
         sqlite3_exec(h, "create view prefs as select 1 as k;", nullptr, nullptr, nullptr);
         sqlite3_close(h);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir("damaged");
    WriteSave(dir);
    c.damage(dir / "prefs.db");
    eng::LogCapture log;
    auto s = eng::Store::Open(dir.string());
    EXPECT_TRUE(AnyMovedAside(dir));
    EXPECT_TRUE(Said(log, "is damaged"));
    EXPECT_FALSE(s->SavingBlocked());
    s->SetInt("fresh", 1);
    EXPECT_TRUE(s->Save());
    EXPECT_EQ(ReadValue(dir / "prefs.db", "fresh"), "1");
  }
}

TEST(StoreFaults, OneLockPerDataDirectory) {
  const ScratchDir dir("lock");
  std::unique_ptr<eng::StoreLock> first, second;
  EXPECT_EQ(eng::StoreLock::Acquire(dir.string(), first), eng::StoreLock::Result::Acquired);
  // Another process is told the directory is taken.
  const pid_t child = ::fork();
  if (child == 0) {
    std::unique_ptr<eng::StoreLock> theirs;
    ::_exit(eng::StoreLock::Acquire(dir.string(), theirs) == eng::StoreLock::Result::HeldElsewhere ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  first.reset();
  EXPECT_EQ(eng::StoreLock::Acquire(dir.string(), second), eng::StoreLock::Result::Acquired)
      << "released with its holder";
}

// A save that could not land is tried again on the retry timer, without any
// later save to carry it, until it lands; no try waits more than 0.1 s.
TEST(StoreFaults, APendingSaveLandsOnTheTimerOnceTheFaultIsGone) {
  struct Fault {
    const char* name;
    bool needsRoot;
  };
  for (const Fault fault : {Fault{"a lock taken while the game plays", false}, Fault{"a full disk", true}}) {
    SCOPED_TRACE(fault.name);
    const ScratchDir dir("timer");
    std::unique_ptr<Tmpfs> disk;
    if (fault.needsRoot) {
      disk = std::make_unique<Tmpfs>(dir, 256 << 10);
      if (!disk->mounted()) GTEST_SKIP() << "the lock case ran; no small tmpfs to fill (needs root): " << disk->why();
    }
    WriteSave(dir);
    FakeTime clock;
    auto s = eng::Store::Open(dir.string());
    ASSERT_FALSE(s->SavingBlocked());
    s->SetTiming(clock.timing());
    s->CollectSavesPerFrame(true);
    std::unique_ptr<LockHolder> other;
    fs::path filler;
    if (fault.needsRoot) {
      filler = FillDisk(dir);
    } else {
      other = std::make_unique<LockHolder>(dir / "prefs.db", "", LockHolder::Kind::Writer);
      ASSERT_TRUE(other->locked());
    }
    // The purchase: money taken, the item owned, in one frame.
    const std::string bought =
        R"({"money":934,"level":7,"items":["hat1"]})" + std::string(fault.needsRoot ? 64 << 10 : 0, ' ');
    s->SetString("PlayerData", bought);
    s->Save();
    EXPECT_EQ(ReadValue(dir / "prefs.db", "PlayerData"), kProfile) << "nothing lands before the frame ends";
    double before = clock.now();
    s->EndOfFrame();
    EXPECT_LE(clock.now() - before, 0.1 + 1e-9) << "the frame waited for the lock";
    EXPECT_TRUE(s->SavingBlocked());
    EXPECT_TRUE(s->savePending());

    if (other) other->Stop();
    if (!filler.empty()) fs::remove(filler);
    // Frames go on; the next try waits for the notice's 5 s.
    for (int frame = 0; frame < 60 * 4; ++frame) {
      clock.Pass(1.0 / 60);
      s->EndOfFrame();
    }
    EXPECT_EQ(ReadValue(dir / "prefs.db", "PlayerData"), kProfile) << "tried again before 5 s";
    for (int frame = 0; frame < 60 * 2; ++frame) {
      clock.Pass(1.0 / 60);
      s->EndOfFrame();
    }
    EXPECT_EQ(ReadValue(dir / "prefs.db", "PlayerData"), bought);
    EXPECT_FALSE(s->SavingBlocked());
    EXPECT_FALSE(s->savePending());
  }
}

// What one frame saves lands in one transaction: a commit that fails after
// its first row (a fault injected there) leaves every value of the frame as
// it was on disk, and the next try lands them all, bytes unchanged.
TEST(StoreFaults, TheSavesOfOneFrameLandTogetherOrNotAtAll) {
  const ScratchDir dir("frame");
  WriteSave(dir);
  FakeTime clock;
  auto s = eng::Store::Open(dir.string());
  s->SetTiming(clock.timing());
  s->CollectSavesPerFrame(true);
  int rows = 0;
  s->SetCommitHook(
      [&](eng::Store::CommitPoint point) { return point != eng::Store::CommitPoint::RowWritten || ++rows < 2; });
  // A win: the level raised and saved, then the money paid and saved, then
  // another record of the same frame.
  const std::string raised = R"({"money":1234,"level":8})";
  const std::string paid = R"({"money":1334,"level":8})";
  s->SetString("PlayerData", raised);
  s->Save();
  s->SetString("PlayerData", paid);
  s->Save();
  s->SetInt("CurrentLevel", 8);
  s->Save();
  EXPECT_EQ(ReadValue(dir / "prefs.db", "PlayerData"), kProfile) << "Save itself writes nothing while collecting";
  s->EndOfFrame();
  EXPECT_EQ(rows, 2) << "the fault struck after the first row";
  EXPECT_EQ(ReadValue(dir / "prefs.db", "PlayerData"), kProfile);
  EXPECT_EQ(ReadValue(dir / "prefs.db", "CurrentLevel"), "7");
  EXPECT_TRUE(s->SavingBlocked());

  s->SetCommitHook(nullptr);
  clock.Pass(5);
  s->EndOfFrame();
  EXPECT_EQ(ReadValue(dir / "prefs.db", "PlayerData"), paid);
  EXPECT_EQ(ReadValue(dir / "prefs.db", "CurrentLevel"), "8");
}

// The last try at quit waits a little for a lock, whatever the retry timer,
// and says whether it landed.
TEST(StoreFaults, TheLastTryAtQuitSaysWhetherItLanded) {
  const ScratchDir dir("quit");
  WriteSave(dir);
  FakeTime clock;
  auto s = eng::Store::Open(dir.string());
  s->SetTiming(clock.timing());
  s->CollectSavesPerFrame(true);
  {
    LockHolder other(dir / "prefs.db", "", LockHolder::Kind::Writer);
    ASSERT_TRUE(other.locked());
    s->SetString("PlayerData", kDefault);
    s->Save();
    s->EndOfFrame();
    ASSERT_TRUE(s->SavingBlocked());
    eng::LogCapture log;
    const double before = clock.now();
    EXPECT_FALSE(s->SaveNow("at quit"));
    EXPECT_GT(clock.now() - before, 0.1) << "it waited longer than a frame may";
    EXPECT_LE(clock.now() - before, 0.5 + 1e-9);
    EXPECT_TRUE(Said(log, "Progress could not be saved at quit"));
  }
  eng::LogCapture log;
  EXPECT_TRUE(s->SaveNow("at quit")) << "not held back by the retry timer";
  EXPECT_TRUE(Said(log, "Progress is saved at quit"));
  EXPECT_EQ(ReadValue(dir / "prefs.db", "PlayerData"), kDefault);

  // Nothing asked to be saved: nothing to say.
  eng::LogCapture quiet;
  s->SetInt("set but never saved", 1);
  EXPECT_TRUE(s->SaveNow("at quit"));
  EXPECT_TRUE(quiet.Lines().empty());
  EXPECT_EQ(ReadValue(dir / "prefs.db", "set but never saved"), "");
}

// Without the one-game lock (a dangling link where the lock file should be)
// the save is loaded and never written, whatever happens.
TEST(StoreFaults, WithoutTheLockFileTheSaveIsReadOnly) {
  const ScratchDir dir("nolock");
  WriteSave(dir);
  fs::create_symlink(dir / "gone" / "prefs.lock", dir / "prefs.lock");
  std::unique_ptr<eng::StoreLock> lock;
  std::string why;
  ASSERT_EQ(eng::StoreLock::Acquire(dir.string(), lock, &why), eng::StoreLock::Result::Unavailable);
  EXPECT_NE(why.find("prefs.lock cannot be opened"), std::string::npos) << why;

  eng::LogCapture log;
  auto s = eng::Store::OpenReadOnly(dir.string(), why);
  EXPECT_EQ(s->GetString("PlayerData"), kProfile);
  EXPECT_TRUE(s->SavingBlocked());
  EXPECT_EQ(s->blockedEpisodes(), 1) << "the save notice shows";
  EXPECT_EQ(Errors(log), 1);
  EXPECT_TRUE(Said(log, "never written")) << s->problem();
  s->SetRetryInterval(0);
  s->SetString("PlayerData", kDefault);
  EXPECT_FALSE(s->Save());
  s->EndOfFrame();
  EXPECT_FALSE(s->SaveNow("at quit"));
  EXPECT_EQ(ReadValue(dir / "prefs.db", "PlayerData"), kProfile);
}
