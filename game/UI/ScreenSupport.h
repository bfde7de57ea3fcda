#pragma once
// Small pieces the reward screens share: the rewarded-video check every
// video button makes and hiding the level's player overlay behind a full
// screen. Captions are written with ButtonExt::SetTextButton.
namespace eng {
class AdService;
class World;
}  // namespace eng

namespace screens {

// The ad service when it can show a rewarded video now, else null (no
// service in this world, or no video to show).
eng::AdService* RewardedVideo(eng::World& world);

// Hides the level's player overlay (action buttons and bars over characters).
// Returns false when the level has none.
bool HidePlayerOverlay();

}  // namespace screens
