#pragma once
// Finds the UI graphics under a screen point, topmost first: screen-space
// canvases by descending sort order (the later one first on a tie), then
// world-space canvases; within a canvas, the last drawn first. Only raycast
// targets count, clipped by masks and hidden by canvas groups that do not
// block raycasts. Uses each canvas's last update (Canvas::ForceUpdateCanvases).
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Canvas;
class Graphic;
class World;

struct UiHit {
  Graphic* graphic;
  Canvas* canvas;
};

namespace UiRaycaster {
void RaycastAll(World& world, Vec2 screen, std::vector<UiHit>& hits);
}  // namespace UiRaycaster

}  // namespace eng
