#include "Level/Framing.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace game::framing {

eng::Rect SafeArea() {
  const float w = static_cast<float>(eng::Screen::kWidth), h = static_cast<float>(eng::Screen::kHeight);
  return {kSafeSide, kSafeBottom, w - 2 * kSafeSide, h - kSafeTop - kSafeBottom};
}

float ViewHalfHeight(float levelSize) { return std::max(levelSize, kMinViewHalfHeight); }

eng::Vec3 CameraOffset(float viewHalfHeight, float height) {
  // Screen y grows with world z; the safe area's middle sits below the
  // screen's, so the camera looks a little further up the map.
  const float h = static_cast<float>(eng::Screen::kHeight);
  const float pixelsPerMetre = h / (2 * viewHalfHeight);
  const eng::Rect safe = SafeArea();
  const float lift = (0.5f * h - (safe.y + 0.5f * safe.height)) / pixelsPerMetre;
  return {0, height, lift};
}

}  // namespace game::framing
