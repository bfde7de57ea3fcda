// Nothing that matters hides under the HUD: in every level's play, whenever a
// crewmate, a body or a key lies under the top bar and key row (the top
// 230 px of the 720 x 1280 screen) or under the banner (the bottom 110 px),
// its arrow shows at the edge of the part of the screen nothing covers. Read
// as a player's tools read it: through the scripted driver's scene dump.
#include <map>
#include <set>
#include <string>

#include "Level/NpcController.h"
#include "Level/UiManager.h"
#include "Models/PlayerData.h"
#include "engine/core/Json.h"
#include "game_fixture.h"

namespace {

using eng::json::Json;
using gametest::GameFixture;

struct Seen {
  std::map<std::string, std::pair<double, double>> targets;  // name -> screen point
  std::set<std::string> arrows;                              // names of the arrows showing
};

// "Crewmate3", "Body0": a prefix and at least one digit, nothing else.
bool NumberedName(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  return name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

bool IsTarget(const std::string& name) {
  return name == "key" || NumberedName(name, "Crewmate") || NumberedName(name, "Body");
}

bool IsArrow(const std::string& name) {
  for (const char* prefix : {"CrewArrow ", "BodyArrow ", "KeyArrow "}) {
    const std::string p = prefix;
    if (name.size() > p.size() && name.compare(0, p.size(), p) == 0) return true;
  }
  return false;
}

void Walk(const Json& o, bool parentActive, Seen& seen) {
  const bool active = parentActive && o.value("active", false);
  const std::string name = o.value("name", "");
  if (active && o.contains("screen") && IsTarget(name))
    seen.targets[name] = {o["screen"][0].get<double>(), o["screen"][1].get<double>()};
  if (active && IsArrow(name)) seen.arrows.insert(name);
  if (o.contains("children"))
    for (const Json& c : o["children"]) Walk(c, active, seen);
}

const char* ArrowPrefix(const std::string& target) {
  if (target.rfind("Crewmate", 0) == 0) return "CrewArrow ";
  if (target.rfind("Body", 0) == 0) return "BodyArrow ";
  return "KeyArrow ";
}

// Under the top bar and key row, or under the banner.
bool UnderTheHud(double x, double y) { return x >= 0 && x <= 720 && ((y > 1050 && y <= 1280) || (y >= 0 && y < 110)); }

class SafeAreaTest : public GameFixture {};

TEST_F(SafeAreaTest, WhatLiesUnderTheHudOrTheBannerHasItsArrow) {
  UseSettings(R"({"enableAds":false,"keyRateAppearance":100})");  // a key in every level
  GameConfig::playerData().unlockedGun = true;
  GameConfig::playerData().unlockedSkillClear = true;
  std::map<std::string, int> underHud;  // kind -> times one was seen there
  // The impostor walks each way in turn, so the ship slides under both bars.
  const float walk[][2] = {{0, 1}, {0, -1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (int level = 1; level <= 30; ++level) {
    const std::string scene = "Level_" + std::to_string(level);
    Load(scene);
    Frames(2);
    ASSERT_TRUE(UiManager::instance);
    UiManager::instance->play();
    Frames(1);
    // One body from the start: the hit lands on the first crewmate.
    NpcController* victim = world().FindObjectsOfType<NpcController>().front();
    const std::string killed = victim->gameObject().name();
    victim->performDead();
    for (const auto& step : walk) {
      input().SetJoystickAxes(step[0], step[1]);
      for (int f = 0; f < 48 && this->scene() == scene; f += 6) {
        Frames(6);
        if (this->scene() != scene) break;
        Seen seen;
        const Json dump = DumpScene();
        ASSERT_TRUE(dump.is_object());
        for (const Json& o : dump["objects"]) Walk(o, true, seen);
        for (const auto& [name, at] : seen.targets) {
          if (name == killed || !UnderTheHud(at.first, at.second)) continue;
          const std::string arrow = ArrowPrefix(name) + name;
          ++underHud[arrow.substr(0, arrow.find(' '))];
          EXPECT_TRUE(seen.arrows.count(arrow))
              << scene << ": " << name << " at " << at.first << ", " << at.second << " with no " << arrow;
        }
      }
    }
    input().SetJoystickAxes(0, 0);
  }
  // The scan saw each kind under a bar at least once.
  for (const char* kind : {"CrewArrow", "BodyArrow", "KeyArrow"}) EXPECT_GT(underHud[kind], 0) << kind;
}

}  // namespace
