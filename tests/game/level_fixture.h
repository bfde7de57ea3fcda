#pragma once
// Small hand-made levels for gameplay tests: a map, its task durations and
// the crew's orders are served in place of the shipped level 1, so every rule
// can be shown on a few tiles.
#include <string>
#include <vector>

#include "Level/CrewMateManager.h"
#include "Level/GameManager.h"
#include "Level/NpcController.h"
#include "Level/PlayerButtonController.h"
#include "Level/PlayerController.h"
#include "Level/UiManager.h"
#include "Models/PlayerData.h"
#include "game_fixture.h"

namespace gametest {

class LevelFixture : public GameFixture {
 public:
  struct Plan {
    std::vector<std::string> map;
    std::vector<float> durations;
    std::vector<std::vector<int>> orders;
    float crewSpeed = 1.5f;
  };

 protected:
  // Serves the plan as level 1 and loads it, waiting on its start screen.
  void LoadLevel(const Plan& plan, const std::string& settings = R"({"enableAds":false,"timeShowButton":0})") {
    eng::json::Json level = {{"title", "Test Deck"}, {"crewmateSpeed", plan.crewSpeed}, {"cameraSize", 7.0}};
    level["map"] = plan.map;
    eng::json::Json crew = eng::json::Json::array();
    for (const auto& o : plan.orders) crew.push_back({{"taskOrders", o}});
    eng::json::Json tasks = {
        {"levels", eng::json::Json::array({{{"id", 1}, {"tasksDuration", plan.durations}, {"crewmates", crew}}})}};
    eng::Resources::Override("Levels/Level_1", level.dump());
    eng::Resources::Override("GameData/tasksdata", tasks.dump());
    UseSettings(settings);
    Load("Level_1");
    Frames(2);
  }

  void StartPlay() {
    ASSERT_TRUE(UiManager::instance);
    UiManager::instance->play();
    Frames(1);
  }

  PlayerController& Impostor() { return *PlayerController::instance; }
  std::vector<NpcController*> Crew() { return world().FindObjectsOfType<NpcController>(); }
  NpcController& Crewmate(int i) { return *Crew().at(static_cast<std::size_t>(i)); }
  static float Flat(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
  float DistanceTo(const NpcController& npc) {
    return Flat(Impostor().transform().position(), npc.transform().position());
  }
  eng::Button* HeldButton(const NpcController& npc) {
    return npc.playerButtonController ? npc.playerButtonController->button.Get() : nullptr;
  }
  // Steers toward a point with the joystick until within `stop` or out of time.
  bool WalkTo(eng::Vec3 p, float stop, double maxSeconds = 10) {
    return runner().RunUntil(
        [&] {
          const eng::Vec3 d = p - Impostor().transform().position();
          const float len = std::hypot(d.x, d.z);
          if (len <= stop) {
            input().SetJoystickAxes(0, 0);
            return true;
          }
          input().SetJoystickAxes(d.x / len, d.z / len);
          return false;
        },
        maxSeconds);
  }
};

}  // namespace gametest
