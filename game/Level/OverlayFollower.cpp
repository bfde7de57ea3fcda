/*
 * Projects the holder's drawn position through the main camera and drops the depth; with no main
 * camera the overlay is still activated, just not moved.
 */
#include "Level/OverlayFollower.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MotionBlend.h"

namespace game {
void PlaceOverHolder(const eng::Component& holder, eng::GameObject& overlay) {
  if (const eng::Camera* camera = eng::Camera::main(holder.world())) {
    const eng::Vec3 p = camera->WorldToScreenPoint(eng::DrawnPosition(holder.transform()));
    overlay.transform().SetPosition({p.x, p.y, 0});
  }
  overlay.SetActive(true);
}
}  // namespace game
