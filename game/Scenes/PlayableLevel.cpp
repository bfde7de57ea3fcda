/*
 * Finds out whether a level can be played before anything of it is built. The constructor checks
 * what levels share, the schedules and three animators, and stores a reason for each failure
 * without reporting it. Load then reads one level's file, compares it with its schedule and stops
 * at the first problem that concerns that level.
 */
#include "Scenes/PlayableLevel.h"

#include <algorithm>

#include "Config/GameConfig.h"
#include "Models/TaskData.h"
#include "Models/TasksData.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Resources.h"

namespace game {

namespace {

// An empty result means the animator passed; Load refuses a level on any other text.
std::string AnimatorProblem(const char* file, const char* event) {
  std::string why;
  const auto controller = eng::AnimatorController::Load(file, &why);
  if (!controller) return why;
  if (controller->states().empty()) return "it defines no states";
  if (!controller->CallsEvent(event)) return std::string("no state of it calls \"") + event + "\"";
  return {};
}

}  // namespace

LevelContentCheck::LevelContentCheck() : schedules_(GameConfig::tasksData()) {
  if (!schedules_)
    schedulesWhy_ = eng::Resources::LoadText(TasksData::kResourcePath) ? "it is unreadable" : "it is missing";
  for (Animator* a : {&hand_, &impostor_, &door_}) a->why = AnimatorProblem(a->file, a->event);
}

std::optional<PlayableLevel> LevelContentCheck::Load(int levelNumber, LevelContentProblem* problem) const {
  auto fail = [&](std::string file, std::string why) -> std::optional<PlayableLevel> {
    if (problem) *problem = {std::move(file), std::move(why)};
    return std::nullopt;
  };
  const std::string file = LevelFile(levelNumber);
  auto text = eng::Resources::LoadText(file);
  if (!text) return fail(file, "the file is missing");
  std::string why;
  auto layout = ParseLevelLayout(*text, &why);
  if (!layout) return fail(file, why);

  if (!schedules_) return fail(TasksData::kResourcePath, schedulesWhy_);
  // Level numbers start at 1 and schedule entries at 0, so level 1 reads entry 0.
  const TaskData* schedule = schedules_->GetLevel(levelNumber - 1);
  if (!schedule) return fail(TasksData::kResourcePath, "it has no schedule for level " + std::to_string(levelNumber));
  if (std::string mismatch = schedule->MismatchWith(layout->tasks.size()); !mismatch.empty())
    return fail(file, mismatch);

  const bool hasOpeningDoor =
      std::any_of(layout->doors.begin(), layout->doors.end(), [](const DoorSpot& d) { return d.canOpen; });
  // The hand is needed by every level, the others only with vents or a door that opens; a broken
  // door animator leaves a level without opening doors playable.
  for (const Animator* a : {&hand_, layout->vents.empty() ? nullptr : &impostor_, hasOpeningDoor ? &door_ : nullptr})
    if (a && !a->why.empty()) return fail(a->file, a->why);
  return PlayableLevel{std::move(*text), std::move(*layout)};
}

}  // namespace game
