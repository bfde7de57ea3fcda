/*
 * Clones task points under one parent and destroys the latest. Both methods share the tasks list,
 * where the last entry is the newest point.
 */
#include "MainGame/TaskBuilder.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

bool TaskBuilder::CreateTaskPoint(Vector3 position) {
  if (!taskTrans) {
    eng::Log::Error("The task builder has no parent for task points");
    return false;
  }
  auto clone = world().Instantiate(taskPoint, position, eng::Quat::Identity(), taskTrans.Get());
  if (!clone) {
    eng::Log::Error("No task point template \"" + taskPoint + "\"");
    return false;
  }
  tasks.push_back(clone);
  return true;
}

bool TaskBuilder::RemoveLastTaskPoint() {
  if (tasks.empty()) {
    eng::Log::Error("RemoveLastTaskPoint: index -1 is out of range: no task point has been made");
    return false;
  }
  // This test lets a repeated call pass over a point that is already gone; the call still returns
  // true.
  if (tasks.back()) world().Destroy(*tasks.back());
  return true;
}
