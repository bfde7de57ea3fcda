#pragma once
// Gives each task point of the level (the children of this object, in order)
// its working time from the level's schedule, and answers the level's total
// task time for the progress bar.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class TaskData;
class TaskObjectControl;

class TaskManager : public eng::Component {
 public:
  static inline eng::Ref<TaskManager> instance;

  std::vector<eng::Ref<TaskObjectControl>> tasks;  // task point k at index k
  int level = 0;                                   // kept for the scene; the profile decides the level

  void Awake() override;
  void Start() override;

  float GetTotalTaskTime() const;

 private:
  // The schedule of the profile's level, or null when the data has none.
  const TaskData* taskData() const;
  void InitTask();

  // GetTotalTaskTime's last answer and the schedule it summed.
  mutable const TaskData* totalOf_ = nullptr;
  mutable float total_ = 0;
};
