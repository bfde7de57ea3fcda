/*
 * Keeps one component across scene loads and sends events through its world's analytics service.
 * Awake claims the shared instance, Start launches the dependency check, and its callback opens
 * the gate that Log tests.
 */
#include "Utilities/StatisticInitiation.h"

#include "engine/scene/Instance.h"
#include "engine/services/AnalyticsService.h"

namespace {
eng::AnalyticsService* Service() {
  if (!StatisticInitiation::_instance) return nullptr;
  return StatisticInitiation::_instance->world().GetSystem<eng::AnalyticsService>();
}
}  // namespace

void StatisticInitiation::Awake() {
  if (!eng::RegisterInstanceOrDestroy(_instance, *this)) return;
  world().KeepAcrossLoads(gameObject());
}

void StatisticInitiation::Start() {
  // Only the registered instance runs the check, so a duplicate cannot log the app opening again.
  if (_instance.Get() != this) return;
  eng::AnalyticsService* service = world().GetSystem<eng::AnalyticsService>();
  if (!service) return;
  // Whatever the check says, collection goes on: a failed check must not
  // silence the game's events.
  service->CheckAndFixDependenciesAsync([](eng::DependencyStatus) {
    // Looked up afresh because the instance may be gone when the answer arrives; the gate then
    // stays closed.
    eng::AnalyticsService* s = Service();
    if (!s) return;
    s->SetAnalyticsCollectionEnabled(true);
    initialized = true;
    s->LogEvent(eng::AnalyticsService::kEventAppOpen);
  });
}

void StatisticInitiation::Log(std::string_view category, std::string_view content, std::string_view value) {
  if (!initialized) return;
  if (eng::AnalyticsService* s = Service()) {
    std::string name;
    name.append(category).append("_").append(content).append("_").append(value);
    s->LogEvent(name);
  }
}

void StatisticInitiation::LogDirect(std::string_view name, std::string_view parameterName,
                                    std::string_view parameterValue) {
  // Skips the initialized gate but still needs a live instance and service; without them the event
  // is dropped.
  if (eng::AnalyticsService* s = Service()) s->LogEvent(name, parameterName, parameterValue);
}
