/*
 * Turns the first showing row of the answer table into at most one paced step per tick, looking
 * the scene's screens up again after a reset.
 */
#include "Autoplay/ScreenAnswerer.h"

#include "Autoplay/PacedHands.h"
#include "engine/scene/World.h"

namespace game::autoplay {
namespace {

constexpr double kSceneSettleSeconds = 0.3;  // a new scene is looked at this long before a press

}  // namespace

void ScreenAnswerer::Reset() {
  screen_.clear();
  screens_.world = nullptr;
}

bool ScreenAnswerer::Answer(eng::World& world, PacedHands& fingers, double now, double sceneStart) {
  if (!screens_.world) screens_.Find(world);
  for (const ScreenRow& row : AnswerTable()) {
    eng::GameObject* screen = row.showing(screens_);
    if (!screen) continue;
    // The clock restarts only when another screen takes over, so the fallback delays in the
    // answers count from its first tick.
    if (screen_ != row.name()) {
      screen_ = row.name();
      screenSince_ = now;
    }
    if (fingers.ready(now) && now - sceneStart > kSceneSettleSeconds &&
        row.answer(world, *screen, fingers.hands(), *row.screen, now - screenSince_))
      fingers.Pressed(now);
    // A showing screen claims the tick even when nothing was pressed, so the rows below it wait.
    return true;
  }
  screen_.clear();
  return false;
}

}  // namespace game::autoplay
