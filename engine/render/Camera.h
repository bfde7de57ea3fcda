#pragma once
// The top-down camera: it hangs above the floor (the x–z plane) and looks
// straight down −y, orthographic, following its transform's position (its
// rotation is not used). Screen right is world +x and screen up is world +z.
// `orthographicSize` is half the visible height in world units.
//
// The camera's projections are the drawn picture's: they look from the
// camera's drawn position (see MotionBlend), and the points given to them
// should be drawn positions too.
//
// Screen points are logical pixels, origin at the bottom-left, y up; the
// screen-space canvases use the same space, so a world position projected
// here can be given straight to a UI element's transform.
#include "engine/core/Math.h"
#include "engine/render/Geometry2D.h"
#include "engine/scene/Component.h"

namespace eng {

class Camera : public Component {
 public:
  float orthographicSize = 5.0f;
  Color backgroundColor = Color::Rgb(20, 24, 36);
  // Added to where the camera is drawn and nowhere else (a shake of the
  // view): whatever reads its transform, the follow included, is untouched.
  Vec3 drawnOffset{};

  // The first enabled camera (of `world` in the second form), or nullptr.
  static Camera* main();
  static Camera* main(const World& world);

  // Where the drawn picture is looked at from: the camera's drawn position
  // between physics steps. Every projection below starts from it, so an
  // offset that only moves the picture belongs here.
  Vec3 DrawnPosition() const;
  // x, y: logical pixels; z: how far the point lies below the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The floor-plane point under a screen point, at height `screen.z` below the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  float PixelsPerUnit() const;
  // Floor coordinates (x, z) to screen pixels.
  Affine2D FloorToScreen() const;
  // The floor area in view.
  Rect VisibleFloor() const;

  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace eng
