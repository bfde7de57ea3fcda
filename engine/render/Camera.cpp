/*
 * Keeps one program-wide list of enabled cameras and maps points between the floor and the screen.
 * Enabling appends a camera, while disabling, destroying or deleting takes it out, so the list
 * keeps no pointer to a dead camera. The projections share one drawn position and one pixel scale,
 * which makes the two point conversions inverses of each other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MotionBlend.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
// Enabled cameras in the order they were enabled: the first is the main one.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
void Forget(Camera* c) {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
}  // namespace

Camera* Camera::main() { return Enabled().empty() ? nullptr : Enabled().front(); }

Camera* Camera::main(const World& world) {
  for (Camera* c : Enabled())
    if (&c->world() == &world) return c;
  return nullptr;
}

Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
  // Removing first keeps the list free of duplicates. A camera enabled again goes to the end,
  // behind the others that are enabled.
  Forget(this);
  Enabled().push_back(this);
}
void Camera::OnDisable() { Forget(this); }
void Camera::OnDestroy() { Forget(this); }

Vec3 Camera::DrawnPosition() const { return eng::DrawnPosition(transform()) + drawnOffset; }

float Camera::PixelsPerUnit() const {
  // The lower limit keeps a zero or negative size from dividing by zero or mirroring the picture.
  // A size of 5 gives a tenth of the screen height per unit.
  const float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  return static_cast<float>(Screen::kHeight) / (2.0f * size);
}

Affine2D Camera::FloorToScreen() const {
  const Vec3 p = DrawnPosition();
  const float k = PixelsPerUnit();
  return {k, 0, 0, k, 0.5f * Screen::kWidth - p.x * k, 0.5f * Screen::kHeight - p.z * k};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  const Vec3 p = DrawnPosition();
  const float k = PixelsPerUnit();
  return {0.5f * Screen::kWidth + (w.x - p.x) * k, 0.5f * Screen::kHeight + (w.z - p.z) * k, p.y - w.y};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  const Vec3 p = DrawnPosition();
  const float k = PixelsPerUnit();
  return {p.x + (s.x - 0.5f * Screen::kWidth) / k, p.y - s.z, p.z + (s.y - 0.5f * Screen::kHeight) / k};
}

Rect Camera::VisibleFloor() const {
  const Vec3 lo = ScreenToWorldPoint({0, 0, 0});
  const Vec3 hi = ScreenToWorldPoint({static_cast<float>(Screen::kWidth), static_cast<float>(Screen::kHeight), 0});
  return Rect::MinMax({lo.x, lo.z}, {hi.x, hi.z});
}

}  // namespace eng
