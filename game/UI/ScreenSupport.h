#pragma once
// Small pieces the reward screens share: the rewarded-video check every
// video button makes, hiding the level's player overlay behind a full
// screen, and writing an amount on a button.
#include <string>

namespace eng {
class AdService;
class Button;
class World;
}  // namespace eng

namespace screens {

// The ad service when it can show a rewarded video now, else null (no
// service in this world, or no video to show).
eng::AdService* RewardedVideo(eng::World& world);

// Hides the level's player overlay (action buttons and bars over characters).
// Returns false when the level has none.
bool HidePlayerOverlay();

// Writes `content` on the first text label of the button or below it.
void SetButtonText(eng::Button& button, const std::string& content);

}  // namespace screens
