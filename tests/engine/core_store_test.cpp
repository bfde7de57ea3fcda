/*
 * Exercises a key-value store that keeps its values in a SQLite database, prefs.db, inside a
 * directory. The fixture gives a test its own temporary directory and deletes it before and after.
 * State passes from one store instance to the next through that file alone, so what a second Open
 * reads back shows what Save wrote. The tests compare saved with pending changes, also across a
 * killed process, and check recovery from a file that is no database.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Store.h"

namespace fs = std::filesystem;

namespace {
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes running side by side out of each
    // other's files.
    dir_ = fs::temp_directory_path() / ("stowaway-store-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a crashed run with the same process id may have left; a missing directory is no
    // error here.
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};
}  // namespace

TEST_F(StoreTest, ValuesSurviveReopenWithTheirTypes) {
  {
    auto s = eng::Store::Open(dir_.string());
    s->SetInt("CurrentLevel", 4);
    s->SetString("PlayerData", R"({"level":4})");
    s->SetString("gone", "x");
    ASSERT_TRUE(s->Save());
    s->DeleteKey("gone");
    s->SetInt("unsaved", 1);  // never saved: lost, as nothing is saved on quit
    // Commits the deletion and the key set since the first Save, so both show after reopening.
    ASSERT_TRUE(s->Save());
    // Set after the last Save: closing the store at the end of this scope must not write it.
    s->SetInt("unsaved2", 1);
  }
  auto s = eng::Store::Open(dir_.string());
  EXPECT_EQ(s->GetInt("CurrentLevel"), 4);
  EXPECT_EQ(s->GetString("PlayerData"), R"({"level":4})");
  EXPECT_FALSE(s->HasKey("gone"));
  EXPECT_TRUE(s->HasKey("unsaved"));
  EXPECT_FALSE(s->HasKey("unsaved2"));
  EXPECT_EQ(s->GetInt("PlayerData", -1), -1) << "a string read as int gives the fallback";

  // The table is readable with standard tools: integers stay INTEGER.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "prefs.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "select typeof(value) from prefs where key='CurrentLevel'", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "integer");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(StoreTest, KeysAreDataNotSql) {
  auto s = eng::Store::Open(dir_.string());
  // Pasted into SQL text, this key would end the quoted literal and start a second statement.
  const std::string key = "x'); DROP TABLE prefs; --";
  s->SetString(key, "it's \"quoted\"");
  ASSERT_TRUE(s->Save());
  auto again = eng::Store::Open(dir_.string());
  EXPECT_EQ(again->GetString(key), "it's \"quoted\"");
}

TEST_F(StoreTest, SavedDataSurvivesAKillBetweenSaves) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // SIGKILL runs no destructors or exit handlers, so nothing gets a last chance to write, and the
  // child does not return into the test runner.
  if (child == 0) {
    auto s = eng::Store::Open(dir_.string());
    s->SetInt("a", 1);
    s->Save();
    s->SetInt("a", 2);
    s->SetInt("b", 3);  // pending, never committed
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  auto s = eng::Store::Open(dir_.string());
  EXPECT_EQ(s->GetInt("a"), 1);
  EXPECT_FALSE(s->HasKey("b"));
}

TEST_F(StoreTest, UnreadableFileIsMovedAsideAndStoreStartsEmpty) {
  fs::create_directories(dir_);
  {
    std::ofstream garbage(dir_ / "prefs.db", std::ios::binary);
    garbage << std::string(4096, '\x5a') << "definitely not a database";
  }
  eng::LogCapture log;
  auto s = eng::Store::Open(dir_.string());
  EXPECT_FALSE(s->HasKey("anything"));
  int errors = 0;
  // The comparison adds 1 for an error line and 0 for others.
  for (const auto& l : log.Lines()) errors += l.level == eng::LogLevel::Error;
  EXPECT_EQ(errors, 1);
  bool movedAside = false;
  for (const auto& e : fs::directory_iterator(dir_))
    movedAside |= e.path().filename().string().rfind("prefs.db.unreadable-", 0) == 0;
  EXPECT_TRUE(movedAside) << "the old file is kept, not deleted";
  // The store must go on working at the same path once the bad file is out of the way.
  s->SetInt("fresh", 1);
  EXPECT_TRUE(s->Save());
  EXPECT_EQ(eng::Store::Open(dir_.string())->GetInt("fresh"), 1);
}
