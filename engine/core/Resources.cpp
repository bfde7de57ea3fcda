#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

namespace eng::Resources {
namespace {
struct State {
  std::string root = "content";
  // nullopt overrides make a resource read as missing.
  std::map<std::string, std::optional<std::string>, std::less<>> overrides;
};
State& S() {
  static State s;
  return s;
}
bool SafeRelative(std::string_view path) {
  // Resource paths come from our own content, but a level file could still name
  // "../x": keep every lookup inside the content root.
  if (path.empty() || path.front() == '/') return false;
  std::filesystem::path p{std::string(path)};
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

void SetRoot(const std::string& root) { S().root = root; }
const std::string& Root() { return S().root; }

std::optional<std::string> Find(std::string_view path, const std::vector<std::string>& extensions) {
  if (!SafeRelative(path)) return std::nullopt;
  const std::filesystem::path base = std::filesystem::path(S().root) / std::string(path);
  std::error_code ec;
  for (const auto& ext : extensions) {
    std::filesystem::path candidate = base;
    candidate += ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view path) {
  auto& o = S().overrides;
  if (auto it = o.find(path); it != o.end()) return it->second;
  auto file = Find(path, {"", ".json", ".txt"});
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Log::Error("Cannot read resource " + *file);
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Override(std::string path, std::optional<std::string> text) {
  S().overrides[std::move(path)] = std::move(text);
}
void ClearOverrides() { S().overrides.clear(); }

}  // namespace eng::Resources
