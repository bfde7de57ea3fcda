/*
 * Sends each log line to the live captures, to stderr and to an optional file, all from Write. The
 * three outputs share one LogState but filter separately: quiet and the terminal level affect
 * stderr alone. LogCapture objects add themselves to that state on construction and leave it on
 * destruction.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace eng {
namespace {
struct LogState {
  // Null while no file is being written.
  std::unique_ptr<std::ofstream> file;
  bool quiet = false;
  LogLevel terminal = LogLevel::Warning;
  // Not owned; each capture's destructor takes its own pointer out.
  std::vector<LogCapture*> captures;
};
LogState& State() {
  static LogState state;
  return state;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}
bool OpenFile(const std::string& path, std::ios::openmode mode) {
  LogState& s = State();
  if (path.empty()) {
    s.file.reset();
    return true;
  }
  auto file = std::make_unique<std::ofstream>(path, mode);
  if (!*file) {
    // A failed open also ends logging to the previous file.
    s.file.reset();
    return false;
  }
  s.file = std::move(file);
  return true;
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view line) {
  LogState& s = State();
  for (LogCapture* c : s.captures) c->Push({level, std::string(line)});
  // The comparison relies on LogLevel being declared from least to most severe.
  if (!s.quiet && level >= s.terminal) std::cerr << Prefix(level) << line << '\n';
  if (s.file && *s.file) {
    *s.file << Prefix(level) << line << '\n';
    // Flushing after each line means the latest lines are not left in the stream's buffer if the
    // program dies.
    s.file->flush();
  }
}
void Info(std::string_view line) { Write(LogLevel::Info, line); }
void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Error(std::string_view line) { Write(LogLevel::Error, line); }
bool SetFile(const std::string& path) { return OpenFile(path, std::ios::app); }
bool StartFile(const std::string& path) {
  // Closes the current file first, as it may be the very one about to be renamed.
  State().file.reset();
  std::error_code ec;
  if (!path.empty() && std::filesystem::exists(path, ec)) std::filesystem::rename(path, path + ".1", ec);
  return OpenFile(path, std::ios::trunc);
}
void SetTerminalLevel(LogLevel level) { State().terminal = level; }
LogLevel TerminalLevel() { return State().terminal; }
void SetQuiet(bool quiet) { State().quiet = quiet; }
std::optional<LogLevel> ParseLevel(std::string_view name) {
  std::string lower(name);
  // Going through unsigned char matters: std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "debug" || lower == "info") return LogLevel::Info;
  if (lower == "warning" || lower == "warn") return LogLevel::Warning;
  if (lower == "error") return LogLevel::Error;
  return std::nullopt;
}
}  // namespace Log

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() {
  auto& c = State().captures;
  // Removal is by address, so captures may end in any order.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
// Matches whole lines, not substrings: "disk" does not count "disk full".
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace eng
