/*
 * Ties the canvas refresh to the world's late update step.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/Canvas.h"

namespace eng {

void UiSystem::LateUpdate(World& world) { Canvas::ForceUpdateCanvases(world); }

}  // namespace eng
