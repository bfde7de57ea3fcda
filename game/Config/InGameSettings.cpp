/*
 * Reads the tuning values from their JSON resource and falls back to defaults, logging an error,
 * when it is missing or broken.
 */
#include "Config/InGameSettings.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

InGameSettings InGameSettings::Load() {
  const auto text = eng::Resources::LoadText(kResourcePath);
  const std::string where = std::string("The tuning values \"") + kResourcePath + "\" ";
  if (!text) {
    eng::Log::Error(where + "are missing; every value is zero or off");
    return InGameSettings{};
  }
  // This check only explains the problem in the log; the parse below decides what is returned.
  if (const std::string problem = eng::Resources::JsonObjectProblem(*text); !problem.empty())
    eng::Log::Error(where + "are unreadable (" + problem + "); every value is zero or off");
  return FromText(*text);
}

InGameSettings InGameSettings::FromText(std::string_view text) {
  InGameSettings settings;
  // Returns a fresh object rather than `settings`, so values read before a failure never leak out.
  if (!eng::json::Deserialize(text, settings)) return InGameSettings{};
  return settings;
}

std::string InGameSettings::ToString() const { return eng::json::Serialize(*this); }
