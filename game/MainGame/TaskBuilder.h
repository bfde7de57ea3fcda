#pragma once
// The designers' task point placer: clones the task point template where it is
// told and can take back the last one it made. Only the map tool calls it.
#include <string>
#include <vector>

#include "Models/Map/JSONEx.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class TaskBuilder : public eng::Component {
 public:
  eng::Ref<eng::Transform> taskTrans;            // parent of task points
  std::vector<eng::Ref<eng::GameObject>> tasks;  // every task point made, in order
  std::string taskPoint = "Map/Task Point";      // template of a task point

  // False (logged) when the template or the parent is missing.
  bool CreateTaskPoint(Vector3 position);
  // Destroys the last task point made. The list keeps its entries, so a second
  // call with no new point in between destroys nothing more. With no point
  // made it reports an out-of-range error, changes nothing and returns false.
  bool RemoveLastTaskPoint();
};
