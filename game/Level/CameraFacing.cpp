/*
 * Aims a transform at the main camera's present position, so a caller must repeat it whenever
 * either one moves.
 */
#include "Level/CameraFacing.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {
void FaceMainCamera(eng::Transform& transform) {
  if (const eng::Camera* camera = eng::Camera::main(transform.gameObject().world()))
    transform.LookAt(camera->transform().position());
}
}  // namespace game
