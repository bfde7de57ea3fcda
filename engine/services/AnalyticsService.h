#pragma once
// The local analytics service: named events, optionally with one string
// parameter, appended as one JSON line each to "analytics.jsonl" in the data
// directory. Nothing leaves the machine.
//
//   {"time":"2024-05-01 10:00:00","name":"level_Play_0"}
//   {"time":"2024-05-01 10:00:05","name":"Lucky Spin","params":{"Spin":"Free Spin"}}
//
// Each line is written whole or not at all, and a line cut short earlier is
// ended before the next one. Past kRotateBytes the file starts over, the
// previous one kept as "analytics.jsonl.1" (one only, as the log keeps).
//
// The dependency check completes asynchronously: its callback comes from the
// service's update on a later pass of the main loop. Collection is on until
// switched off; events logged while it is off are dropped.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/World.h"

namespace eng {

enum class DependencyStatus { Available, UnavailableOther };

class AnalyticsService : public System {
 public:
  // The standard event for the app being opened.
  static constexpr std::string_view kEventAppOpen = "app_open";
  static constexpr std::string_view kFileName = "analytics.jsonl";
  static constexpr std::uintmax_t kRotateBytes = 1 << 20;

  // Empty: the player's data directory (DefaultDataDirectory()).
  explicit AnalyticsService(std::string directory = {});
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // Checks that events can be written; the answer comes on a later update.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone);
  void SetAnalyticsCollectionEnabled(bool enabled) { enabled_ = enabled; }
  bool collectionEnabled() const { return enabled_; }

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue);

  const std::string& filePath() const { return path_; }
  // Events written since the service was made.
  int eventsWritten() const { return written_; }

  void Update(World& world) override;
  // Delivers the finished dependency checks (Update calls it).
  void Deliver();

 private:
  bool Append(const std::string& line);
  bool WriteLine(const std::string& line);
  DependencyStatus Check();

  std::string directory_;
  std::string path_;
  std::vector<std::function<void(DependencyStatus)>> checks_;
  bool enabled_ = true;
  bool failedOnce_ = false;
  int written_ = 0;
};

}  // namespace eng
