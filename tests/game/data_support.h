#pragma once
// Shared set-up for the game-data tests: a fresh in-memory store, the small
// fixture catalog served in place of the shipped one, a pinned clock, a fixed
// random seed and a hub that has forgotten everything.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "Config/GameConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Store.h"

namespace datatest {

inline std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(STOWAWAY_TEST_DATA) + "/gamedata/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing fixture " << name;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline eng::DateTime At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
  eng::DateTime dt;
  dt.year = year;
  dt.month = month;
  dt.day = day;
  dt.hour = hour;
  dt.minute = minute;
  dt.second = second;
  return dt;
}

inline eng::Store& Prefs() { return eng::Prefs::Get(); }

// Sets the process time zone for one scope (POSIX TZ text such as "UTC" or
// "XYZ-2", two hours east of UTC).
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    previousStore_ = eng::Prefs::Install(eng::Store::InMemory());
    previousRoot_ = eng::Resources::Root();
    // Nothing is read from disk unless a test asks for it.
    eng::Resources::SetRoot(std::string(STOWAWAY_TEST_DATA) + "/gamedata/no-content");
    eng::Resources::ClearOverrides();
    UseCatalog(Fixture("catalog.json"));
    // Stamps convert through the machine's zone; pin it so no run lands on a
    // daylight-saving change.
    zone_.emplace("UTC");
    eng::Clock::SetFixed(At(2024, 3, 10));
    eng::Random::Seed(1234);
    GameConfig::ResetForTests();
  }

  void TearDown() override {
    GameConfig::ResetForTests();
    eng::Resources::ClearOverrides();
    eng::Resources::SetRoot(previousRoot_);
    eng::Clock::UseSystem();
    zone_.reset();
    eng::Prefs::Install(std::move(previousStore_));
    eng::Log::SetQuiet(false);
  }

  static void UseCatalog(std::optional<std::string> text) {
    eng::Resources::Override("GameData/GameData", std::move(text));
  }

  // What the next launch of the game would see: the same store, nothing cached.
  static void Relaunch() { GameConfig::ResetForTests(); }

 private:
  std::optional<ScopedTimeZone> zone_;
  std::unique_ptr<eng::Store> previousStore_;
  std::string previousRoot_;
};

}  // namespace datatest
