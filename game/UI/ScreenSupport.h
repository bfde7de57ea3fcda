#pragma once
// Small pieces the reward screens share: the rewarded-video check every
// video button makes, a button's clicks led to a method of its screen or
// card, and hiding the level's player overlay behind a full screen.
// Captions are written with ButtonExt::SetTextButton.
#include <functional>

#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

namespace eng {
class AdService;
class World;
}  // namespace eng

namespace screens {

// Each click of `button` calls `method` on `control` while the control lives
// (a card destroyed with its list leaves the button's listener harmless);
// no button, no call.
template <class Control>
void OnClick(const eng::Ref<eng::Button>& button, Control& control, void (Control::*method)()) {
  if (!button) return;
  eng::Ref<Control> self(control);
  button->onClick.Add([self, method] {
    if (self) (self.Get()->*method)();
  });
}

// A rewarded-video button's press: with ads switched off `reward` is given at
// once; with no video to show nothing happens; otherwise `reward` is given
// when the video completes. The reward may come after the screen is gone: it
// checks whatever it needs of it.
void RewardAfterVideo(eng::World& world, std::function<void()> reward);

// The ad service when it can show a rewarded video now, else null (no
// service in this world, or no video to show).
eng::AdService* RewardedVideo(eng::World& world);

// A price the player cannot pay yet is drawn dimmed (its button stays
// pressable, so a tap can be answered); one they can pay, as the button's own.
void ShowAffordable(eng::Button& price, bool affordable);

// The answer to a tap on a price the player cannot pay: "Not enough coins"
// from the screen's note (the nearest TapNote above `tapped`), and the
// button's small shake. Nothing is bought.
void SayNotEnoughCoins(eng::Button& tapped);

// Hides the level's player overlay (action buttons and bars over characters).
// Returns false when the level has none.
bool HidePlayerOverlay();

}  // namespace screens
