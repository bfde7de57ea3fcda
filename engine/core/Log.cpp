#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace eng {
namespace {
struct LogState {
  std::unique_ptr<std::ofstream> file;
  bool quiet = false;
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
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view line) {
  LogState& s = State();
  for (LogCapture* c : s.captures) c->Push({level, std::string(line)});
  if (!s.quiet) std::cerr << Prefix(level) << line << '\n';
  if (s.file && *s.file) {
    *s.file << Prefix(level) << line << '\n';
    s.file->flush();
  }
}
void Info(std::string_view line) { Write(LogLevel::Info, line); }
void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Error(std::string_view line) { Write(LogLevel::Error, line); }
void SetFile(const std::string& path) {
  LogState& s = State();
  if (path.empty()) {
    s.file.reset();
    return;
  }
  s.file = std::make_unique<std::ofstream>(path, std::ios::app);
}
void SetQuiet(bool quiet) { State().quiet = quiet; }
}  // namespace Log

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() {
  auto& c = State().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace eng
