#pragma once
// Where a recorded frame differs from the last one on the screen. Each frame
// is cut into items, the pixels one call (or one shape of a batch of
// triangles) may touch: a shape of a batch is drawn the same whatever else
// the batch holds, and every call draws a pixel from that pixel alone. The
// two frames' items are matched in order; an item that is not in the other
// frame, exactly, marks its pixels as changed. Outside those pixels every
// pixel sees the same items in the same order, so it keeps its colour.
//
// The changed pixels are gathered into a few disjoint rectangles. A call
// that draws differently when cut by a clip (a scaled copy, and a textured
// shape, which the renderer may turn into one) is either wholly inside a
// rectangle or wholly outside all of them: a rectangle that cuts one grows
// over it.
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/internal/PainterFrame.h"

namespace eng {

class ChangedRegion {
 public:
  static constexpr std::size_t kMaxRects = 6;

  // Finds rectangles (screen pixels, rows downwards) outside which drawing
  // `now` over a screen showing `before` changes nothing. False when they
  // would cover more than `maxShare` of the screen: drawing the whole frame
  // then costs about as much. A call using one of `madeSince` (textures
  // made or painted since `before`) has changed, whatever it looks like.
  bool Find(const Painter::Buffers& before, const Painter::Buffers& now, int width, int height, float maxShare,
            std::span<SDL_Texture* const> madeSince);
  std::span<const SDL_Rect> rects() const { return rects_; }
  // The pixels each command of `now` (as last passed to Find) may touch.
  const std::vector<SDL_Rect>& commandBoxes() const { return commandBoxes_; }

  static bool Overlap(const SDL_Rect& a, const SDL_Rect& b);
  static bool Contains(const SDL_Rect& outer, const SDL_Rect& inner);
  static SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b);
  static SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b);

 private:
  struct Item {
    std::uint64_t hash = 0;
    SDL_Rect box{};   // the pixels it may touch, inside the clip and the screen
    SDL_Rect clip{};  // the clip in force
    std::uint32_t command = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;    // a shape of a batch
    std::uint32_t firstVertex = 0, vertexCount = 0;  // its vertices
    bool whole = false;                              // drawn otherwise when cut
  };
  void Collect(const Painter::Buffers& b, std::vector<Item>& out, std::vector<SDL_Rect>* boxes) const;
  bool Same(const Item& a, const Painter::Buffers& fa, const Item& b, const Painter::Buffers& fb) const;
  // Adds changed pixels; false once they are plainly too many.
  bool Changed(const Item& item);
  void AddRect(SDL_Rect r);
  void Merge();
  void JoinOverlaps();
  std::int64_t Area() const;

  int width_ = 0, height_ = 0;
  std::int64_t changedArea_ = 0;
  std::vector<Item> before_, now_;
  std::vector<SDL_Rect> rects_;
  std::vector<SDL_Rect> commandBoxes_;
  std::span<SDL_Texture* const> madeSince_;
};

}  // namespace eng
