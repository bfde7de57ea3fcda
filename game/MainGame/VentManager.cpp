/*
 * Gathers the world's vents once in Start and draws a random one among those whose flag is clear.
 */
#include "MainGame/VentManager.h"

#include "MainGame/VentController.h"
#include "engine/core/Random.h"
#include "engine/scene/Instance.h"

void VentManager::Awake() { eng::RegisterInstance(instance, *this); }

void VentManager::Start() {
  vents.clear();
  for (VentController* v : world().FindObjectsOfType<VentController>()) vents.emplace_back(*v);
}

VentController* VentManager::GetOtherVent() const {
  std::vector<VentController*> free;
  for (const auto& v : vents)
    if (v && !v->isTriggerPlayer) free.push_back(v.Get());
  if (free.empty()) return nullptr;
  // The upper bound has to be exclusive: three free vents need an index from 0 to 2.
  return free[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(free.size())))];
}
