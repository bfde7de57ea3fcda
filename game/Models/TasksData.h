#pragma once
// Every level's task schedule, read once from "GameData/tasksdata". The
// levels cannot be played without it, so a missing or broken resource yields
// no record at all (and an error line) rather than an empty schedule.
#include <memory>
#include <string_view>
#include <vector>

#include "Models/TaskData.h"

class TasksData {
 public:
  static constexpr const char* kResourcePath = "GameData/tasksdata";

  std::vector<TaskData> levels;  // indexed by the profile's level, from 0

  // Null when the resource is missing or unreadable.
  static std::unique_ptr<TasksData> Load();
  static std::unique_ptr<TasksData> FromText(std::string_view text);

  // The schedule of a level counted from 0; null past the last one.
  const TaskData* GetLevel(int level) const;

  template <class V>
  void Fields(V& v) {
    v("levels", levels);
  }
};
