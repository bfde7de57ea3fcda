/*
 * Gathers the level's crewmates by tag, gives them their task orders, and turns deaths and
 * finished tasks into the level's endings. Start fills the list before InitTask pairs it with the
 * schedule. After that deadCrew and taskEnded are the inputs, and each ending is put off three
 * seconds by Invoke, using the names bound in the constructor.
 */
#include "Level/CrewMateManager.h"

#include "Config/GameConfig.h"
#include "Level/NpcController.h"
#include "Level/PlayerController.h"
#include "Level/UiManager.h"
#include "Models/PlayerData.h"
#include "Models/TaskData.h"
#include "Models/TasksData.h"
#include "engine/core/Log.h"
#include "engine/scene/Instance.h"

CrewMateManager::CrewMateManager() {
  BindMessage("winDelay", [this] { winDelay(); });
  BindMessage("delayReportScene", [this] { delayReportScene(); });
}

void CrewMateManager::Awake() { eng::RegisterInstanceOrDestroy(instance, *this); }

void CrewMateManager::Start() {
  crewmates.clear();
  for (eng::GameObject* o : world().FindGameObjectsWithTag("Crewmate")) crewmates.emplace_back(*o);
  totalCrewmate = static_cast<int>(crewmates.size());
  InitTask();
}

void CrewMateManager::InitTask() {
  const TasksData* all = GameConfig::tasksData();
  const TaskData* data = all ? all->GetLevel(GameConfig::playerData().level) : nullptr;
  if (!data) return;
  // Lists and crewmates are paired by index up to the shorter of the two: with three lists and
  // five crewmates, the last two keep the orders they had.
  const std::size_t n = std::min(data->crewmates.size(), crewmates.size());
  if (data->crewmates.size() > crewmates.size())
    eng::Log::Warning("The level schedule has more order lists than the level has crewmates");
  for (std::size_t i = 0; i < n; ++i) {
    if (!crewmates[i]) continue;
    if (auto* npc = crewmates[i]->GetComponent<NpcController>()) {
      npc->destinationIndex = data->crewmates[i].taskOrders;
      npc->totalTasks = static_cast<int>(npc->destinationIndex.size());
    }
  }
}

float CrewMateManager::GetTotalTimeOnTask() const {
  float total = 0;
  for (const auto& c : crewmates)
    if (c)
      if (const auto* npc = c->GetComponent<NpcController>()) total += npc->totalTimeOnTask;
  return total;
}

void CrewMateManager::deadCrew() {
  // Call this once per death: a second call for the same crewmate would bring the win early.
  --totalCrewmate;
  if (totalCrewmate <= 0) {
    Invoke("winDelay", 3.0f);
    if (PlayerController::instance) PlayerController::instance->performDance();
  }
}

void CrewMateManager::winDelay() {
  if (!UiManager::instance) return;
  // Three or more keys lead to the top prize in place of the plain win.
  if (GameConfig::playerData().numberKeys > 2) {
    UiManager::instance->TopPrize();
  } else {
    UiManager::instance->win();
  }
}

void CrewMateManager::taskEnded() {
  // Searched again: the dead still count, and they keep their tasks unended.
  for (eng::GameObject* o : world().FindGameObjectsWithTag("Crewmate")) {
    const auto* npc = o->GetComponent<NpcController>();
    // One crewmate with tasks left is enough to hold back the report.
    if (npc && !npc->tasksEnded) return;
  }
  eng::Log::Info("Yooooooo Impo detected");
  Invoke("delayReportScene", 3.0f);
}

void CrewMateManager::delayReportScene() {
  if (UiManager::instance) UiManager::instance->enableReportScene();
}
