#pragma once
// Info, warning and error lines, to the terminal (stderr) and to a log file.
// Info lines are the game's diagnostics: the file always gets them, the
// terminal only when its level is lowered to Info (a verbose run); by default
// the terminal shows warnings and errors. Tests capture lines with LogCapture
// to check the exact texts the game promises.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(LogLevel level, std::string_view line);
// Also append every line, whatever the terminal shows, to this file (empty
// path: stop writing a file). False when the file cannot be opened.
bool SetFile(const std::string& path);
// Starts a fresh log file at `path`, keeping the previous run's as
// `path` + ".1"; false when it cannot be opened.
bool StartFile(const std::string& path);
// The lowest level the terminal shows (Warning by default).
void SetTerminalLevel(LogLevel level);
LogLevel TerminalLevel();
// Silences the terminal (the file and captures still receive lines).
void SetQuiet(bool quiet);
// "debug" or "info", "warning" (or "warn"), "error", in any case; none for
// anything else.
std::optional<LogLevel> ParseLevel(std::string_view name);
}  // namespace Log

struct LogLine {
  LogLevel level;
  std::string text;
};

// Collects every line written while it lives. Captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Push(LogLine line) { lines_.push_back(std::move(line)); }

 private:
  std::vector<LogLine> lines_;
};

}  // namespace eng
