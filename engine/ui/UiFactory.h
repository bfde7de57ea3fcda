#pragma once
// Builders for the usual UI objects, so scenes and tests do not repeat the
// same component wiring. Each returns the main component; the object is
// named `name` and sits under `parent`, centred, 100 x 100, until placed.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class Button;
class Canvas;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
class World;

namespace ui {

// A screen-space canvas covering the logical screen.
Canvas& CreateCanvas(World& world, std::string name, int sortingOrder = 0, Transform* parent = nullptr);
// A world-space canvas of `size` canvas units, `unitsPerCanvasUnit` world units
// per canvas unit, facing the camera, at the parent's origin.
Canvas& CreateWorldCanvas(World& world, std::string name, Transform* parent, Vec2 size, float unitsPerCanvasUnit);
RectTransform& CreateRect(World& world, std::string name, Transform& parent);
Image& CreateImage(World& world, std::string name, Transform& parent, Color color = {1, 1, 1, 1});
Text& CreateText(World& world, std::string name, Transform& parent, std::string text, int fontSize = 28,
                 Color color = {0, 0, 0, 1}, TextAnchor alignment = TextAnchor::MiddleCenter);
// A button with an image and a "Text" child that fills it.
Button& CreateButton(World& world, std::string name, Transform& parent, std::string label,
                     Color background = {1, 1, 1, 1}, Color labelColor = {0, 0, 0, 1}, int fontSize = 28);
// A slider with a "Background" image and a "Fill Area/Fill" image.
Slider& CreateSlider(World& world, std::string name, Transform& parent, Color background, Color fill);

}  // namespace ui
}  // namespace eng
