/*
 * Appends events as JSON lines to a file and answers dependency checks by trying that same file.
 * Both LogEvent forms build one object and pass it through Dump to Append, which opens and closes
 * the file for each event. Check requests wait in checks_ until Deliver runs.
 */
#include "engine/services/AnalyticsService.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Store.h"

namespace eng {
namespace {
// Names come from game code and content: bad UTF-8 is replaced, not thrown.
std::string Dump(const json::Json& j) { return j.dump(-1, ' ', false, json::Json::error_handler_t::replace); }
}  // namespace

// path_ is built from directory_, so directory_ must stay declared before path_ in the class.
AnalyticsService::AnalyticsService(std::string directory)
    : directory_(directory.empty() ? DefaultDataDirectory() : std::move(directory)),
      path_((std::filesystem::path(directory_) / std::string(kFileName)).string()) {}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
  checks_.push_back(std::move(onDone));
}

DependencyStatus AnalyticsService::Check() {
  // "Fixing" here means making the directory; the file must open for appending.
  std::error_code ec;
  std::filesystem::create_directories(directory_, ec);
  // Append mode creates a missing file and leaves existing events untouched. This open decides the
  // result, so the error code from creating the directory is not read.
  std::FILE* f = std::fopen(path_.c_str(), "ab");
  if (!f) return DependencyStatus::UnavailableOther;
  std::fclose(f);
  return DependencyStatus::Available;
}

void AnalyticsService::Update(World&) { Deliver(); }

void AnalyticsService::Deliver() {
  if (checks_.empty()) return;
  // Taken out first, so a callback may ask for another check, which waits for the next Deliver.
  // One Check answers the whole batch.
  auto due = std::move(checks_);
  checks_.clear();
  const DependencyStatus status = Check();
  for (auto& done : due)
    if (done) done(status);
}

void AnalyticsService::LogEvent(std::string_view name) {
  if (!enabled_) return;
  if (name.empty()) {
    Log::Warning("Analytics: an event without a name is dropped");
    return;
  }
  json::Json line = json::Json::object();
  line["time"] = Clock::Now().ToString();
  line["name"] = std::string(name);
  if (Append(Dump(line))) ++written_;
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                std::string_view parameterValue) {
  if (!enabled_) return;
  if (name.empty()) {
    Log::Warning("Analytics: an event without a name is dropped");
    return;
  }
  json::Json line = json::Json::object();
  line["time"] = Clock::Now().ToString();
  line["name"] = std::string(name);
  line["params"][std::string(parameterName)] = std::string(parameterValue);
  if (Append(Dump(line))) ++written_;
}

bool AnalyticsService::Append(const std::string& line) {
  std::FILE* f = std::fopen(path_.c_str(), "ab");
  bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputc('\n', f) != EOF;
  // Buffered bytes may reach the disk only at fclose, so its result counts too. It stands before
  // ok so that the file is closed even after a failed write.
  if (f) ok = std::fclose(f) == 0 && ok;
  if (!ok && !failedOnce_) {
    // Once: a full disk should not fill the log too.
    failedOnce_ = true;
    Log::Error("Analytics: cannot write " + path_ + "; events are dropped");
  }
  // Later events still try to write after a failure; only the log message is limited to one.
  return ok;
}

}  // namespace eng
