/*
 * Looks up the schedule for the profile's level and, at Start, pairs its durations with this
 * object's children by index, adding a TaskObjectControl to each matched child. A missing schedule
 * is logged and leaves the task list empty.
 */
#include "Task/TaskManager.h"

#include "Config/GameConfig.h"
#include "Models/PlayerData.h"
#include "Models/TaskData.h"
#include "Models/TasksData.h"
#include "Task/TaskObjectControl.h"
#include "engine/core/Log.h"
#include "engine/scene/Instance.h"

void TaskManager::Awake() { eng::RegisterInstance(instance, *this); }

void TaskManager::Start() { InitTask(); }

const TaskData* TaskManager::taskData() const {
  const TasksData* all = GameConfig::tasksData();
  return all ? all->GetLevel(GameConfig::playerData().level) : nullptr;
}

void TaskManager::InitTask() {
  tasks.clear();
  const TaskData* data = taskData();
  if (!data) {
    eng::Log::Error("No task schedule for level " + std::to_string(GameConfig::playerData().level + 1));
    return;
  }
  eng::Transform& self = transform();
  // Children beyond the last duration get no control and do not appear in tasks.
  for (std::size_t k = 0; k < data->tasksDuration.size(); ++k) {
    eng::Transform* point = self.GetChild(static_cast<int>(k));
    if (!point) {
      // More durations than task points: the content does not match the level.
      eng::Log::Error("Level has " + std::to_string(self.childCount()) + " task points but its schedule lists " +
                      std::to_string(data->tasksDuration.size()));
      break;
    }
    auto& control = point->gameObject().AddComponent<TaskObjectControl>();
    control.timeDuration = data->tasksDuration[k];
    tasks.emplace_back(control);
  }
}

float TaskManager::GetTotalTaskTime() const {
  // The progress bar asks every frame; the sum changes only with the schedule.
  const TaskData* data = taskData();
  // Comparing addresses is enough to notice a change of level. Both members start out null and
  // zero, so a missing schedule answers 0 without any summing.
  if (data != totalOf_) {
    totalOf_ = data;
    total_ = data ? data->TotalTaskTime() : 0.0f;
  }
  return total_;
}
