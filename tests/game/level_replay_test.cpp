// Recorded runs of shipped levels, played by the autoplay bot with a pet at
// the impostor's heels: where every crewmate, the pet and the impostor stand,
// every tenth frame from the level's start screen to its end, and the bot's
// line about the level (its time, kills, vent trips, cleans). A change that
// only makes the frame cheaper leaves every route, speed and stop as it was,
// so these records stay as they are.
//
// The records live in tests/data/replay. After a change that moves the crew
// on purpose, or changes how the bot plays, write them again with
// STOWAWAY_WRITE_REPLAY=1 and say why in the commit. Dropping the still
// agents' timers or their claim on the crowd's path tidy parts level 30
// from its record within 14 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Autoplay/AutoplayBot.h"
#include "Level/PlayerController.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

constexpr int kEveryFrames = 10;
// Printed to a tenth of a millimetre; another compiler's last bits may
// differ, so values match within a millimetre.
constexpr double kTolerance = 1e-3;

std::string RecordPath(int level) {
  return std::string(STOWAWAY_TEST_DATA) + "/replay/level_" + std::to_string(level) + ".txt";
}

class LevelReplay : public GameFixture {
 protected:
  void TearDown() override {
    if (bot_) world().RemoveSystem(*bot_);
    bot_.reset();
    GameFixture::TearDown();
  }

  // One line per sample: the frame, then name x z of every walker by name.
  std::vector<std::string> Play(int level) {
    PlayerData& profile = GameConfig::playerData();
    profile.SetLevel(level - 1);
    const ItemData* pet = GameConfig::gameData().GetItem("pet3");
    EXPECT_NE(pet, nullptr);
    if (pet) {
      profile.itemsManager()->AddItem(pet, true);
      profile.itemsManager()->UseItem(pet);
    }
    const std::string scene = "Level_" + std::to_string(level);
    Load(scene);
    bot_ = std::make_unique<game::AutoplayBot>(input(), game::AutoplayBot::Options{level, level}, out_);
    world().AddSystem(*bot_);
    std::vector<std::string> lines;
    int frame = 0;
    std::string said;
    runner().RunUntil(
        [&] {
          if (this->scene() == scene && frame % kEveryFrames == 0) lines.push_back(Sample(frame));
          ++frame;
          said = Said();
          return !said.empty() || bot_->finished();
        },
        300);
    lines.insert(lines.begin(), said);
    return lines;
  }

  // The bot's line about the level, once it has one.
  std::string Said() const {
    std::istringstream in(out_.str());
    for (std::string line; std::getline(in, line);)
      if (line.rfind("level ", 0) == 0) return line;
    return {};
  }

  std::string Sample(int frame) {
    struct Walker {
      std::string name;
      eng::Vec3 at;
    };
    std::vector<Walker> walkers;
    for (const eng::NavMeshAgent* a : world().FindObjectsOfType<eng::NavMeshAgent>())
      walkers.push_back({a->gameObject().name(), a->transform().position()});
    if (PlayerController* me = PlayerController::instance.Get())
      walkers.push_back({me->gameObject().name(), me->transform().position()});
    std::sort(walkers.begin(), walkers.end(), [](const Walker& a, const Walker& b) { return a.name < b.name; });
    std::string line = std::to_string(frame);
    for (const Walker& w : walkers) {
      char xz[64];
      std::snprintf(xz, sizeof xz, " %.4f %.4f", w.at.x, w.at.z);
      line += " " + w.name + xz;
    }
    return line;
  }

  // Where two lines part: empty when they match (numbers within the tolerance).
  static std::string Difference(const std::string& recorded, const std::string& now) {
    std::istringstream a(recorded), b(now);
    std::string x, y;
    while (true) {
      const bool moreA = static_cast<bool>(a >> x), moreB = static_cast<bool>(b >> y);
      if (!moreA && !moreB) return {};
      if (moreA != moreB) return "a different number of walkers";
      if (x == y) continue;
      char* endX = nullptr;
      char* endY = nullptr;
      const double u = std::strtod(x.c_str(), &endX), v = std::strtod(y.c_str(), &endY);
      if (*endX || *endY || std::abs(u - v) > kTolerance) return "recorded " + x + ", now " + y;
    }
  }

  void Check(int level) {
    const std::vector<std::string> now = Play(level);
    ASSERT_GT(now.size(), 10u);
    EXPECT_NE(now.front().find(": won after"), std::string::npos) << now.front();
    const std::string path = RecordPath(level);
    if (std::getenv("STOWAWAY_WRITE_REPLAY")) {
      std::ofstream out(path);
      for (const std::string& l : now) out << l << "\n";
      ASSERT_TRUE(out.good()) << path;
      return;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << path << " is missing (STOWAWAY_WRITE_REPLAY=1 writes it)";
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);) recorded.push_back(line);
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.front(), now.front()) << "the bot's account of level " << level;
    for (std::size_t i = 1; i < std::min(recorded.size(), now.size()); ++i) {
      const std::string why = Difference(recorded[i], now[i]);
      ASSERT_TRUE(why.empty()) << "level " << level << ", sample line " << i << ": " << why
                               << "\nrecorded: " << recorded[i] << "\nnow:      " << now[i];
    }
    EXPECT_EQ(recorded.size(), now.size()) << "the level lasted a different number of frames";
  }

 private:
  std::ostringstream out_;
  std::unique_ptr<game::AutoplayBot> bot_;
};

TEST_F(LevelReplay, Level6WalksAsRecorded) { Check(6); }
TEST_F(LevelReplay, Level17WalksAsRecorded) { Check(17); }
TEST_F(LevelReplay, Level30WalksAsRecorded) { Check(30); }

}  // namespace
