#pragma once
// What the bot tells of a level it plays: its crew, the kills, vent trips,
// cleans and keys picked up so far, and when the last crewmate was seen dead
// (the win; the level counts once the win's whole road is done).
#include <string>

namespace eng {
class World;
}

namespace game::autoplay {

struct LevelRecord {
  int level = 0;
  int crewmates = 0;
  int kills = 0;
  int ventTrips = 0;
  int cleans = 0;
  int keys = 0;
  double startTime = 0;
  double wonTime = -1;  // when the last crewmate was seen dead
  bool reported = false;
  bool broken = false;   // the level file cannot be played
  bool venting = false;  // in a vent at the last look

  // Counts what the level shows now; `keysPicked` comes from the key fetch.
  void Observe(eng::World& world, int keysPicked);
  // "level N: OUTCOME after T s, crewmates C, kills K, vent trips V, cleans L, keys Y", timed to `end`.
  std::string Line(const std::string& outcome, double end) const;
};

}  // namespace game::autoplay
