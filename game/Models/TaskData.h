#pragma once
// One level's schedule: how long each task point takes and each crewmate's
// order of visits.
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

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("tasksDuration", tasksDuration);
    v("crewmates", crewmates);
  }
};
