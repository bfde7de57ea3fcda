#pragma once
// Runs the layout of one rectangle's subtree now: sizes from the children
// up, then placement from the rectangle down, horizontal then vertical, and
// writes the resulting positions into the Transforms.
//
// The canvas update lays out only what changed: a change to a rectangle, a
// layout part or a watched field marks the rectangle, and the mark climbs to
// the outermost layout group that arranges it (its layout root). Each update
// rebuilds the marked roots' subtrees once, outermost first. Call
// ForceRebuildLayoutImmediate directly when a size is needed before then.
namespace eng {

class Component;
class LayoutSource;
class RectTransform;
class World;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // Writes the anchored positions of a subtree into the Transforms.
  static void ApplyPositions(RectTransform& root);

  // The rectangle's size, parts or children changed: its layout root is laid
  // out again at the next canvas update. Marks made while a layout pass runs
  // are the pass's own and are dropped.
  static void MarkLayoutForRebuild(RectTransform& rt);
  // The rectangle moved: only a layout group above it cares.
  static void MarkMoved(RectTransform& rt);
  // Marks the rectangle of a layout part's object (none while it goes).
  static void MarkLayoutOf(Component& part);
  // Lays out every marked root of this world, after asking the watched
  // sources whether their fields changed.
  static void RebuildPending(World& world);
  // Whether anything of this world waits for a layout.
  static bool Pending(const World& world);

  // Sources are asked at every update from Watch until Unwatch.
  static void Watch(LayoutSource& source);
  static void Unwatch(LayoutSource& source);
};

}  // namespace eng
