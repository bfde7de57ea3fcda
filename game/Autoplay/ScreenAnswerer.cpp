#include "Autoplay/ScreenAnswerer.h"

#include "Autoplay/PacedHands.h"
#include "engine/scene/World.h"

namespace game::autoplay {
namespace {

constexpr double kSceneSettleSeconds = 0.3;  // a new scene is looked at this long before a press
// Presses of a screen's answer that leave it showing before the bot tries
// its way back instead: enough for a chest screen's three chests and more.
constexpr int kPressesBeforeWayBack = 4;
constexpr const char* kAdPanel = "AdPanel";

}  // namespace

void ScreenAnswerer::Reset() {
  screen_.clear();
  pressedScreen_.clear();
  presses_ = 0;
  screens_.world = nullptr;
}

bool ScreenAnswerer::Answer(eng::World& world, PacedHands& fingers, double now, double sceneStart) {
  if (!screens_.world) screens_.Find(world);
  for (const ScreenRow& row : AnswerTable()) {
    eng::GameObject* screen = row.showing(screens_);
    if (!screen) continue;
    if (screen_ != row.name()) {
      screen_ = row.name();
      screenSince_ = now;
    }
    const bool ad = screen_ == kAdPanel;
    if (!ad && pressedScreen_ != screen_) {
      pressedScreen_ = screen_;
      presses_ = 0;
    }
    if (!fingers.ready(now) || now - sceneStart <= kSceneSettleSeconds) return true;
    const ScreenEntry& buttons = *row.screen;
    const bool wayBack =
        !ad && presses_ >= kPressesBeforeWayBack && !buttons.back.empty() && buttons.back != buttons.main;
    if ((wayBack && fingers.hands().PressIn(*screen, buttons.back)) ||
        row.answer(world, *screen, fingers.hands(), buttons, now - screenSince_)) {
      fingers.Pressed(now);
      if (!ad) ++presses_;
    }
    return true;
  }
  screen_.clear();
  pressedScreen_.clear();
  presses_ = 0;
  return false;
}

}  // namespace game::autoplay
