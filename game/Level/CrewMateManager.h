#pragma once
// Registry of the level's crewmates: hands out their task orders and turns
// the crew's side of the level into its outcomes: every crewmate dead wins,
// every task ended loses by report.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class GameObject;
}

class CrewMateManager : public eng::Component {
 public:
  static inline eng::Ref<CrewMateManager> instance;

  int totalCrewmate = 0;
  std::vector<eng::Ref<eng::GameObject>> crewmates;

  CrewMateManager();
  void Awake() override;
  void Start() override;

  float GetTotalTimeOnTask() const;
  void deadCrew();
  void taskEnded();

 private:
  void InitTask();
  void winDelay();
  void delayReportScene();
};
