#pragma once
// The read-only resource tree. A path such as "GameData/GameData" names a file
// under the content root, with or without its extension. A missing resource
// gives nullopt and never throws into the game.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::Resources {

// The content root; set by the app from its flags or the build's default.
void SetRoot(const std::string& root);
const std::string& Root();

// Text of "path", trying "path", "path.json" and "path.txt" in that order.
std::optional<std::string> LoadText(std::string_view path);
// Full file name of a resource with one of the extensions, if present.
std::optional<std::string> Find(std::string_view path, const std::vector<std::string>& extensions);

// What keeps `text` from being one JSON object, for a loader's error line
// ("it is empty", "it nests arrays or objects more than 64 deep", "it is not
// JSON: <parser message>", "it is a JSON array, not an object"); empty when it
// is one.
std::string JsonObjectProblem(std::string_view text);

// Test hook: text resources served from memory before the disk is consulted.
void Override(std::string path, std::optional<std::string> text);
void ClearOverrides();

}  // namespace eng::Resources
