#pragma once
// The bonus game scene loaded into a whole running game, with handles on
// its pieces and a fruit that can be put anywhere.
#include <string>

#include "Config/GameConfig.h"
#include "MiniGame/CrewmateMiniGame.h"
#include "MiniGame/MiniGameManager.h"
#include "MiniGame/PlayerMiniGame.h"
#include "Models/PlayerData.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "game_fixture.h"

namespace gametest {

class MiniGameFixture : public GameFixture {
 protected:
  // Loads "MiniGame" with the profile at `level` and runs its first frame.
  void LoadMiniGame(int level = 0, int money = 500) {
    GameConfig::playerData().SetLevel(level);
    GameConfig::playerData().SetMoney(money);
    Load("MiniGame");
    Frames(1);
  }
  MiniGameManager& manager() { return *MiniGameManager::instance; }
  PlayerMiniGame& player() { return *PlayerMiniGame::instance; }

  // Holds the stick until the game runs.
  void StartPlaying(float h = 0.3f) {
    Run("joystick " + std::to_string(h) + " 0");
    Frames(2);
    ASSERT_EQ(manager().gameState, MiniGameManager::GameState::START);
  }

  // A fruit at rest at `position`, outside any thrower's hands.
  eng::GameObject& PlaceFruit(eng::Vec3 position, const std::string& path = "Fruit/Apple") {
    eng::Ref<eng::GameObject> fruit = world().Instantiate(path, position, eng::Quat::Identity());
    EXPECT_TRUE(fruit);
    return *fruit;
  }
  // What the impostor feels when the fruit reaches it.
  void Touch(eng::GameObject& fruit) {
    for (const auto& c : fruit.components())
      if (auto* collider = dynamic_cast<eng::Collider*>(c.get())) {
        player().OnTriggerEnter(*collider);
        return;
      }
    ADD_FAILURE() << "the fruit has no collider";
  }
  // Throwers that stand still and throw nothing, for tests with their own fruits.
  void StopThrowers() {
    for (auto* t : world().FindObjectsOfType<CrewmateMiniGame>()) t->SetEnabled(false);
  }
  int LiveFruits() {
    int n = 0;
    for (const eng::GameObject* o : world().FindGameObjectsWithTag("Fruit"))
      if (!o->destroying()) ++n;
    return n;
  }
};

}  // namespace gametest
