#pragma once
// Shared by the small world-space canvases a crewmate can carry: each frame
// they turn their object toward the main camera.
namespace eng {
class Transform;
}

namespace game {
// Looks at the main camera of the transform's world; nothing without one.
void FaceMainCamera(eng::Transform& transform);
}  // namespace game
