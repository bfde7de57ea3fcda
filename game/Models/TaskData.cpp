/*
 * Adds up the working time of a level's crewmates and writes the schedule as JSON.
 */
#include "Models/TaskData.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

float TaskData::TotalTaskTime() const {
  float total = 0;
  for (const auto& crewmate : crewmates) {
    for (int index : crewmate.taskOrders) {
      if (index < 0 || static_cast<std::size_t>(index) >= tasksDuration.size()) {
        eng::Log::Error("Level " + std::to_string(id) + " sends a crewmate to task point " + std::to_string(index) +
                        ", which it does not have");
        continue;
      }
      // Repeated visits add up: durations {2, 5} with orders {0, 1, 1} give 12.
      total += tasksDuration[static_cast<std::size_t>(index)];
    }
  }
  return total;
}

std::string TaskData::ToString() const { return eng::json::Serialize(*this); }
