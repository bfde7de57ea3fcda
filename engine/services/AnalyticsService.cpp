#include "engine/services/AnalyticsService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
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
  const bool ok = WriteLine(line);
  if (!ok && !failedOnce_) {
    // Once: a full disk should not fill the log too.
    failedOnce_ = true;
    Log::Error("Analytics: cannot write " + path_ + "; events are dropped");
  }
  return ok;
}

bool AnalyticsService::WriteLine(const std::string& line) {
  int fd = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st {};
  off_t size = ::fstat(fd, &st) == 0 ? st.st_size : 0;
  std::string text;
  text.reserve(line.size() + 2);
  if (size > 0 && static_cast<std::uintmax_t>(size) + line.size() + 1 > kRotateBytes) {
    // As the log does: the previous file is kept as ".1", one only.
    ::close(fd);
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    fd = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size = ::fstat(fd, &st) == 0 ? st.st_size : 0;
  }
  // A line cut short before (a full disk, a killed game) is ended first, so
  // the next event stands on a line of its own.
  char last = '\n';
  if (size > 0 && ::pread(fd, &last, 1, size - 1) != 1) last = '\n';
  if (last != '\n') text += '\n';
  text += line;
  text += '\n';
  // One write for the whole line; whatever part of it a full disk let
  // through is taken back, so no half line is left behind.
  const ssize_t wrote = ::write(fd, text.data(), text.size());
  const bool whole = wrote == static_cast<ssize_t>(text.size());
  if (!whole && wrote > 0 && ::ftruncate(fd, size) != 0) {
    // The cut line stays; the next event starts on a fresh line.
  }
  const bool closed = ::close(fd) == 0;
  return whole && closed;
}

}  // namespace eng
