#pragma once
// Starts the analytics service and is the game's one way of logging events.
// Lives in the first scene and survives every scene load. Events are dropped
// (not queued) until the service's start-up check has answered.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class StatisticInitiation : public eng::Component {
 public:
  static inline eng::Ref<StatisticInitiation> _instance;
  static inline bool initialized = false;

  void Awake() override;
  void Start() override;

  // Logs the event named category + "_" + content + "_" + value.
  static void Log(std::string_view category, std::string_view content, std::string_view value);
  // The one event sent straight to the service, with a parameter and without
  // waiting for start-up.
  static void LogDirect(std::string_view name, std::string_view parameterName, std::string_view parameterValue);
};
