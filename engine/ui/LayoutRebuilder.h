#pragma once
// Runs the layout of one rectangle's subtree now: sizes from the children
// up, then placement from the rectangle down, horizontal then vertical, and
// writes the resulting positions into the Transforms. Every canvas update
// does this for the whole canvas; call it directly when a size is needed
// before then.
namespace eng {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // Writes the anchored positions of a subtree into the Transforms.
  static void ApplyPositions(RectTransform& root);
};

}  // namespace eng
