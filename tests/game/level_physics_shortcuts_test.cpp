// The physics skips work whose answer cannot have changed (bodies that stand
// still sleep through a step, colliders look only for partners they could
// pair with). A level played by the bot with those shortcuts and without
// them must come out the same to the last bit: every walker where it was,
// every frame, and the same account of the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

class PhysicsShortcuts : public GameFixture {
 protected:
  // One line a frame of every walker's exact position, then the bot's line.
  std::vector<std::string> Play(int level, bool shortcuts) {
    GameConfig::playerData().SetLevel(level - 1);
    if (const ItemData* pet = GameConfig::gameData().GetItem("pet3")) {
      GameConfig::playerData().itemsManager()->AddItem(pet, true);
      GameConfig::playerData().itemsManager()->UseItem(pet);
    }
    eng::PhysicsSystem* physics = eng::PhysicsSystem::Of(world());
    EXPECT_NE(physics, nullptr);
    if (physics) physics->SetShortcutsForTests(shortcuts);
    const std::string scene = "Level_" + std::to_string(level);
    Load(scene);
    std::ostringstream said;
    game::AutoplayBot bot(input(), game::AutoplayBot::Options{level, level}, said);
    world().AddSystem(bot);
    std::vector<std::string> lines;
    runner().RunUntil(
        [&] {
          if (this->scene() == scene) lines.push_back(Sample());
          return said.str().find("level ") != std::string::npos || bot.finished();
        },
        300);
    world().RemoveSystem(bot);
    lines.push_back(said.str());
    return lines;
  }

  std::string Sample() {
    std::vector<std::string> walkers;
    auto add = [&](const eng::Component& c) {
      const eng::Vec3 p = c.transform().position();
      char xz[96];
      std::snprintf(xz, sizeof xz, " %a %a", static_cast<double>(p.x), static_cast<double>(p.z));
      walkers.push_back(c.gameObject().name() + xz);
    };
    for (const eng::NavMeshAgent* a : world().FindObjectsOfType<eng::NavMeshAgent>()) add(*a);
    if (const PlayerController* me = PlayerController::instance.Get()) add(*me);
    std::sort(walkers.begin(), walkers.end());
    std::string line;
    for (const std::string& w : walkers) line += w + ";";
    return line;
  }

  void Compare(int level) {
    const std::vector<std::string> full = Play(level, false);
    // A fresh game for the second run: the first one's win is in the profile.
    TearDown();
    SetUp();
    const std::vector<std::string> quick = Play(level, true);
    ASSERT_GT(full.size(), 100u);
    EXPECT_NE(full.back().find("won after"), std::string::npos) << full.back();
    EXPECT_EQ(full.back(), quick.back()) << "the bot's account of level " << level;
    ASSERT_EQ(full.size(), quick.size()) << "the level lasted a different number of frames";
    for (std::size_t i = 0; i + 1 < full.size(); ++i)
      ASSERT_EQ(full[i], quick[i]) << "level " << level << ", frame " << i;
  }
};

TEST_F(PhysicsShortcuts, Level6PlaysTheSameToTheBit) { Compare(6); }
TEST_F(PhysicsShortcuts, Level17PlaysTheSameToTheBit) { Compare(17); }
TEST_F(PhysicsShortcuts, Level30PlaysTheSameToTheBit) { Compare(30); }

}  // namespace
