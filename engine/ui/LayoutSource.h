#pragma once
// A component whose public fields feed the layout (a group's padding, an
// element's preferred size, a text's words). The game writes those fields
// directly, so the canvas update asks each watched source once whether they
// changed since its last look, and lays out again only the rectangles of the
// sources that did.
namespace eng {

class Component;

class LayoutSource {
 public:
  // Compares the fields with those of the last look and keeps the new ones.
  virtual bool LayoutInputsChanged() = 0;
  virtual Component& layoutComponent() = 0;

 protected:
  virtual ~LayoutSource() = default;
  friend class LayoutRebuilder;
  bool layoutWatched_ = false;
};

}  // namespace eng
