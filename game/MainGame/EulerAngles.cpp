/*
 * Takes a quaternion apart into three angles in radians, with a separate case near the vertical,
 * and passes each through Tidy for rounding and wrapping.
 */
#include "MainGame/EulerAngles.h"

#include <algorithm>
#include <cmath>

namespace {
float Tidy(float radians) {
  double deg = static_cast<double>(radians) * 180.0 / 3.14159265358979323846;
  deg = std::round(deg * 10000.0) / 10000.0;
  // Wrapping follows rounding so that 359.99999 becomes 360 and then 0; -90 becomes 270.
  deg = std::fmod(deg, 360.0);
  if (deg < 0) deg += 360.0;
  if (deg >= 360.0) deg -= 360.0;
  return deg == 0.0 ? 0.0f : static_cast<float>(deg);  // no -0
}
}  // namespace

eng::Vec3 EulerAngles(eng::Quat q) {
  // Float error can push the sine just past 1, where asin would give NaN.
  const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
  const float x = std::asin(sinX);
  float y = 0, z = 0;
  if (std::fabs(sinX) < 0.99999f) {
    y = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  } else {
    // Looking straight up or down: the turn about y takes the whole yaw.
    y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
  }
  return {Tidy(x), Tidy(y), Tidy(z)};
}
