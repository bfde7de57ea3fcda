#pragma once
// Pictures of the daily reward and lucky spin screens drawn in code: the
// eight-sector wheel with its rim, pegs and hub, the pointer over it, and the
// claimed-day tick. A picture the content already has is left alone.
namespace game {

inline constexpr const char* kWheelSprite = "UI/LuckySpin/wheel";
inline constexpr const char* kPointerSprite = "UI/LuckySpin/pointer";
inline constexpr const char* kTickSprite = "UI/DailyReward/tick";

// Sector k of the wheel picture is centred k x 45 degrees clockwise from its
// top, so turning the wheel k x 45 degrees the other way brings it to the top.
void RegisterSpinWheelArt();

}  // namespace game
