/*
 * Gathers a level's figures by looking at the scene on each call, and formats them as one line.
 * Kills and cleans are recounted every time, while crew size and win time are fixed once found.
 */
#include "Autoplay/LevelRecord.h"

#include <cstdio>

#include "Level/CrewMateManager.h"
#include "Level/NpcController.h"
#include "Level/PlayerController.h"
#include "engine/scene/World.h"

namespace game::autoplay {

void LevelRecord::Observe(eng::World& world, int keysPicked) {
  const PlayerController* me = PlayerController::instance.Get();
  const CrewMateManager* crew = CrewMateManager::instance.Get();
  // Taken once, because totalCrewmate is the count that falls to zero at the win.
  if (crewmates == 0 && crew) crewmates = crew->totalCrewmate;
  if (me) {
    // Counts the start of a trip, so one lasting many ticks adds one.
    if (me->movingToOtherVent && !venting) ++ventTrips;
    venting = me->movingToOtherVent;
  }
  int dead = 0, cleaned = 0;
  for (NpcController* npc : world.FindObjectsOfType<NpcController>()) {
    dead += npc->isDead;
    cleaned += npc->isCleaned;
  }
  kills = dead;
  cleans = cleaned;
  keys = keysPicked;
  // Needing a crew size first keeps an early zero from passing for a win.
  if (wonTime < 0 && crew && crewmates > 0 && crew->totalCrewmate <= 0) wonTime = world.time().time;
}

std::string LevelRecord::Line(const std::string& outcome, double end) const {
  char line[256];
  std::snprintf(line, sizeof line,
                "level %d: %s after %.1f s, crewmates %d, kills %d, vent trips %d, cleans %d, keys %d", level,
                outcome.c_str(), end - startTime, crewmates, kills, ventTrips, cleans, keys);
  return line;
}

}  // namespace game::autoplay
