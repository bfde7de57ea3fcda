/*
 * Totals a level's working time and checks its schedule against the map, reading the same
 * durations and visit lists for both. The total skips a visit it cannot price, while the check
 * stops at the first mismatch and returns its reason.
 */
#include "Models/TaskData.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

// Repeats count again: durations 2 and 3 with the visits 0, 1, 0 give 2 + 3 + 2 = 7.
float TaskData::TotalTaskTime() const {
  float total = 0;
  for (const auto& crewmate : crewmates) {
    for (int index : crewmate.taskOrders) {
      if (index < 0 || static_cast<std::size_t>(index) >= tasksDuration.size()) {
        eng::Log::Error("Level " + std::to_string(id) + " sends a crewmate to task point " + std::to_string(index) +
                        ", which it does not have");
        continue;
      }
      total += tasksDuration[static_cast<std::size_t>(index)];
    }
  }
  return total;
}

std::string TaskData::ToString() const { return eng::json::Serialize(*this); }

std::string TaskData::MismatchWith(std::size_t taskPoints) const {
  if (tasksDuration.size() != taskPoints)
    return "its map has " + std::to_string(taskPoints) + " task points 'T' but its schedule lists " +
           std::to_string(tasksDuration.size()) + " durations";
  // The finite test is needed beside the sign test, since NaN < 0 is false. Zero seconds is
  // accepted.
  for (std::size_t k = 0; k < tasksDuration.size(); ++k)
    if (!std::isfinite(tasksDuration[k]) || tasksDuration[k] < 0)
      return "the duration of task point " + std::to_string(k) + " in its schedule is not a number of seconds";
  for (std::size_t i = 0; i < crewmates.size(); ++i)
    for (int index : crewmates[i].taskOrders)
      if (index < 0 || static_cast<std::size_t>(index) >= taskPoints)
        return "its schedule sends crewmate " + std::to_string(i) + " to task point " + std::to_string(index) +
               ", which its map does not have";
  return {};
}
