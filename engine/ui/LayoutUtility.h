#pragma once
// The sizes an element offers to a layout: minimum, preferred and flexible,
// per axis (0 horizontal, 1 vertical). Each comes from the element's parts
// (layout element, layout group, text, image): the one with the highest
// priority that has a value, the largest among equals, else 0.
namespace eng {

class RectTransform;

namespace LayoutUtility {
float GetMinSize(const RectTransform& rt, int axis);
// Never below the minimum.
float GetPreferredSize(const RectTransform& rt, int axis);
float GetFlexibleSize(const RectTransform& rt, int axis);
}  // namespace LayoutUtility

}  // namespace eng
