#pragma once
// Everything a level scene is played with, checked before any of it is
// built: the level file, its schedule in "GameData/tasksdata", and the
// animators whose events the level waits on (the hand's "TargetDie" lands
// every kill, the impostor's "MoveToOtherVent" carries it through a vent, a
// door's "EndAnimation" lets it move again). A level missing any of them
// could start but never end, so it is refused with the file and the reason,
// and the broken-level screen shows them instead.
#include <memory>
#include <optional>
#include <string>

#include "Level/LevelLayout.h"

class TasksData;

namespace game {

// The file that keeps a level from being played, and why.
struct LevelContentProblem {
  std::string file;
  std::string why;
};

struct PlayableLevel {
  std::string text;  // the level file's bytes (its baked mesh is keyed to them)
  LevelLayout layout;
};

// The files every level shares, read once for the checks of any number of
// levels (the broken-level screen looks through all thirty for the next one).
class LevelContentCheck {
 public:
  LevelContentCheck();

  // Level `levelNumber` (1-based) ready to build, or nullopt with the problem.
  std::optional<PlayableLevel> Load(int levelNumber, LevelContentProblem* problem = nullptr) const;

 private:
  struct Animator {
    const char* file;
    const char* event;
    std::string why;  // empty when the file loads and calls its event
  };
  const TasksData* schedules_ = nullptr;
  std::string schedulesWhy_;
  Animator hand_{"Animators/Hand", "TargetDie", {}};
  Animator impostor_{"Animators/Impostor", "MoveToOtherVent", {}};
  Animator door_{"Animators/Door", "EndAnimation", {}};
};

}  // namespace game
