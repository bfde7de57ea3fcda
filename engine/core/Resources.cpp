/*
 * Looks up text by relative name, first in an in-memory table of overrides and then on disk under
 * one root folder, all held in a single static State. LoadText asks Find for the file, and Find
 * turns away names that SafeRelative refuses. JsonObjectProblem works on the text alone and puts
 * into words why a loader can't use it.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Json.h"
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
  // Compares whole path components, so "maps/../x" is refused while "maps/a..b" passes.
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
    // Adds the ending as plain text: "v1.2" with ".json" becomes "v1.2.json", where
    // replace_extension would give "v1.json".
    candidate += ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view path) {
  auto& o = S().overrides;
  // An entry decides even when it holds nullopt, and its name skips the path check in Find.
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

std::string JsonObjectProblem(std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "it is empty";
  if (json::NestsDeeperThan(text))
    return "it nests arrays or objects more than " + std::to_string(json::kMaxDepth) + " deep";
  // This parse may throw, unlike those in Json.h, because the exception carries the parser's
  // message.
  try {
    const json::Json j = json::Json::parse(text.begin(), text.end());
    if (!j.is_object()) return std::string("it is a JSON ") + j.type_name() + ", not an object";
  } catch (const json::Json::exception& e) {
    return std::string("it is not JSON: ") + e.what();
  }
  return "";
}

void Override(std::string path, std::optional<std::string> text) { S().overrides[std::move(path)] = std::move(text); }
void ClearOverrides() { S().overrides.clear(); }

}  // namespace eng::Resources
