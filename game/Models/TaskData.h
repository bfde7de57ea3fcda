#pragma once
// One level's schedule: how long each task point takes and each crewmate's
// order of visits.
#include <cstddef>
#include <string>
#include <vector>

#include "Models/TaskOrders.h"

class TaskData {
 public:
  int id = 0;
  std::vector<float> tasksDuration;   // seconds, by task point number
  std::vector<TaskOrders> crewmates;  // in the order the level finds its crewmates

  // Seconds of work in the whole level: every visit of every crewmate counts.
  // A visit to a task point the level does not have is a content error; it is
  // logged and counts nothing.
  float TotalTaskTime() const;
  std::string ToString() const;
  // Why this schedule cannot be played on a level of `taskPoints` task
  // points: not one duration per point, a duration that is no number of
  // seconds, or a visit to a point the level lacks (that crewmate would stand
  // there for good and the crew never finish). Empty when it fits.
  std::string MismatchWith(std::size_t taskPoints) const;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("tasksDuration", tasksDuration);
    v("crewmates", crewmates);
  }
};
