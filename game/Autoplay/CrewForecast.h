#pragma once
// What the crew will do, read from the scene as a player reads the screen:
// where each crewmate walks from now on (its remaining task points in order,
// along the ship's paths), how near those walks pass a spot, and how long
// the crew still needs to finish its work.
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class World;
}
class NpcController;

namespace game::autoplay {

class CrewForecast {
 public:
  // Crew time left at which any kill beats none: the crew is about to finish.
  static constexpr float kUrgentSeconds = 9.0f;

  struct CrewRoute {
    NpcController* npc;
    std::vector<eng::Vec3> route;
  };

  // From the crewmate's position through its remaining task points.
  std::vector<eng::Vec3> Route(eng::World& world, const NpcController& npc);
  // The routes of the living crew.
  std::vector<CrewRoute> Routes(eng::World& world);
  // How near another crewmate than `victim` passes a body left at `body`.
  static float DangerFrom(const std::vector<CrewRoute>& routes, eng::Vec3 body, const NpcController* victim);
  // The seconds until the last crewmate is done: its walks and its work.
  float RemainingCrewTime(eng::World& world);
  // The crewmate whose body would lie farthest from the others' routes (the
  // nearer of two equally safe ones), with that distance in `danger`; null
  // and -1 when there is none to strike.
  NpcController* ChooseTarget(eng::World& world, float& danger);

  // A new scene: its task points are others.
  void Reset() { segments_.clear(); }

 private:
  // Paths between two task points of the level, planned once: they never
  // change within a level.
  std::map<std::pair<int, int>, std::vector<eng::Vec3>> segments_;
  std::vector<eng::Vec3> scratch_;
};

}  // namespace game::autoplay
