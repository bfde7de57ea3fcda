/*
 * Reads the level schedules from the game's resources and looks them up by level. Load logs
 * separate errors for a missing and an unreadable text, and returns null for both, so callers must
 * check.
 */
#include "Models/TasksData.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

std::unique_ptr<TasksData> TasksData::Load() {
  const auto text = eng::Resources::LoadText(kResourcePath);
  if (!text) {
    eng::Log::Error(std::string("The level schedules \"") + kResourcePath + "\" are missing");
    return nullptr;
  }
  auto data = FromText(*text);
  if (!data) eng::Log::Error(std::string("The level schedules \"") + kResourcePath + "\" are unreadable");
  return data;
}

std::unique_ptr<TasksData> TasksData::FromText(std::string_view text) {
  auto data = std::make_unique<TasksData>();
  if (!eng::json::Deserialize(text, *data)) return nullptr;
  return data;
}

const TaskData* TasksData::GetLevel(int level) const {
  // With three levels, 0 to 2 are valid and 3 gives null.
  if (level < 0 || static_cast<std::size_t>(level) >= levels.size()) return nullptr;
  return &levels[static_cast<std::size_t>(level)];
}
