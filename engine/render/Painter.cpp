#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/Verify.h"

#include "engine/render/PolygonClip.h"
#include "engine/render/internal/ChangedRegion.h"
#include "engine/render/internal/PainterFrame.h"

namespace eng {

namespace {

// Rounds to the nearest step: 0.5 gives 127.5 and so 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Keeps a batch below SDL's comfortable size and our index type's range.
constexpr std::size_t kMaxBatchVertices = 60000;

// From this many square pixels on, an upright rectangle is filled as one; a
// smaller one stays in the triangle batch, where it costs one call less.
constexpr float kRectFillArea = 4096;
// From this size on, a translucent convex shape is cut into horizontal slabs:
// SDL blends a triangle through a picture of its whole bounding box, and the
// fan of a large panel would blend most of its area many times over.
constexpr float kSlabArea = 16384;

// The tolerance is in screen pixels where corners are compared: a thousandth of one.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

}  // namespace

// Pictures of single colours kept for translucent rectangles; a screen has
// only a few dimmers and panels.
constexpr std::size_t kMaxSolids = 8;

// A frame that changed over more of the screen than this is drawn whole:
// drawing it in parts would cost about as much.
constexpr float kMostDrawnInParts = 0.5f;

// One buffer records the current frame and the other holds the kept one; End swaps the pointers
// instead of copying the contents.
Painter::Painter()
    : buf_(std::make_unique<Buffers>()),
      keptBuf_(std::make_unique<Buffers>()),
      regions_(std::make_unique<ChangedRegion>()) {}
Painter::~Painter() { ReleaseTextures(); }

// Must run while the renderer still exists, because SDL frees a renderer's textures along with it.
// Clearing the owner makes the next Begin with a renderer drop the kept frame too.
void Painter::ReleaseTextures() {
  for (const Solid& s : solids_) SDL_DestroyTexture(s.texture);
  solids_.clear();
  solidOwner_ = nullptr;
}

void Painter::Begin(SDL_Renderer* renderer, int width, int height) {
  if (renderer != solidOwner_) {
    ReleaseTextures();
    // The kept frame was drawn by another renderer and may name its textures, so nothing in it can
    // be compared or reused.
    keptValid_ = false;
    solidOwner_ = renderer;
    SDL_RendererInfo info;
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  renderer_ = renderer;
  width_ = width;
  height_ = height;
  texture_ = nullptr;
  blended_ = true;
  mayKeep_ = false;
  buf_->Clear();
  batchVertex_ = 0;
  batchIndex_ = 0;
  // A solid picture whose `used` is above this mark belongs to the frame being recorded;
  // SolidTexture relies on that to decide what it may destroy.
  frameFirstUse_ = uses_;
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Call it between Begin and End, since both reset the permission. Commands hold texture pointers
// and not pixels, so `textureChanges` has to differ whenever a texture's content does; End then
// draws the whole frame.
void Painter::MayKeep(std::uint64_t textureChanges) {
  mayKeep_ = true;
  textureChanges_ = textureChanges;
}

void Painter::End() {
  Flush();
  if (renderer_) {
    const bool onKept = mayKeep_ && software_ && keptValid_ && width_ == keptWidth_ && height_ == keptHeight_ &&
                        textureChanges_ == keptTextureChanges_;
    const bool same = onKept && solidsMade_ == keptSolidsMade_ && *buf_ == *keptBuf_;
    // Pictures of one colour made since are known: what uses them has changed.
    const bool solidsKnown = newSolids_.size() == solidsMade_ - keptSolidsMade_;
    bool keptInParts = false;
    if (same) {
      ++kept_;
    } else if (onKept && solidsKnown &&
               regions_->Find(*keptBuf_, *buf_, width_, height_, kMostDrawnInParts, newSolids_)) {
      for (const SDL_Rect& r : regions_->rects()) SendWithin(*buf_, r, regions_->commandBoxes());
      ++drawnInParts_;
      keptInParts = true;
    } else {
      Send(*buf_);
    }
    if constexpr (kVerifyCaches)
      if (same || keptInParts) VerifyKeptFrame(*buf_);
    if (mayKeep_) {
      if (!same) buf_.swap(keptBuf_);
      keptValid_ = true;
      keptTextureChanges_ = textureChanges_;
      keptSolidsMade_ = solidsMade_;
      newSolids_.clear();
      keptWidth_ = width_;
      keptHeight_ = height_;
    } else if (SDL_GetRenderTarget(renderer_) == nullptr) {
      keptValid_ = false;  // drawn over the kept frame
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  buf_->Clear();
  mayKeep_ = false;
  renderer_ = nullptr;
}

void Painter::Send(const Buffers& b) {
  for (const Command& c : b.commands) Send(b, c);
}

// The screen left as it was, or drawn again in parts, must show what the
// whole frame drawn afresh shows. Only a frame that starts by clearing the
// screen can be drawn again over it to compare.
void Painter::VerifyKeptFrame(const Buffers& b) {
  if (b.commands.empty() || b.commands.front().kind != Command::Kind::Clear) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  const auto pitch = static_cast<std::size_t>(w) * 4;
  std::vector<Uint8> kept(pitch * static_cast<std::size_t>(h)), fresh(kept.size());
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, kept.data(), static_cast<int>(pitch)) != 0)
    return;
  Send(b);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, fresh.data(), static_cast<int>(pitch)) != 0)
    return;
  if (kept != fresh) KeptValueWrong("kept software frame", "the screen differs from the frame drawn afresh");
}

// The frame drawn again inside `area` alone: every call as Send makes it,
// with the clip cut to the area; a clear (which ignores the clip) becomes a
// fill of the area, and a call wholly outside it is not made.
void Painter::SendWithin(const Buffers& b, const SDL_Rect& area, const std::vector<SDL_Rect>& boxes) {
  // Commands recorded before the first clip command must stay inside the area too.
  SDL_RenderSetClipRect(renderer_, &area);
  for (std::size_t i = 0; i < b.commands.size(); ++i) {
    const Command& c = b.commands[i];
    switch (c.kind) {
      case Command::Kind::Clear: {
        // Without blending the fill replaces the pixels, alpha included, as a clear would.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.color[0], c.color[1], c.color[2], c.color[3]);
        SDL_RenderFillRect(renderer_, &area);
        break;
      }
      case Command::Kind::Clip: {
        SDL_Rect r = ChangedRegion::Intersection({c.rect[0], c.rect[1], c.rect[2], c.rect[3]}, area);
        // No overlap: the off-screen pixel keeps the following commands from drawing, as in
        // SetClip.
        if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &r);
        break;
      }
      case Command::Kind::NoClip: SDL_RenderSetClipRect(renderer_, &area); break;
      default:
        // `boxes` runs parallel to the commands, so the index must count clears and clips as well.
        if (ChangedRegion::Overlap(boxes[i], area)) Send(b, c);
        break;
    }
  }
}

void Painter::Send(const Buffers& b, const Command& c) {
  switch (c.kind) {
    case Command::Kind::Clear:
      SDL_SetRenderDrawColor(renderer_, c.color[0], c.color[1], c.color[2], c.color[3]);
      SDL_RenderClear(renderer_);
      break;
    case Command::Kind::Clip: {
      const SDL_Rect r{c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
      SDL_RenderSetClipRect(renderer_, &r);
      break;
    }
    case Command::Kind::NoClip: SDL_RenderSetClipRect(renderer_, nullptr); break;
    case Command::Kind::Geometry:
      // Untextured triangles blend as the renderer's draw mode says.
      if (!c.texture) SDL_SetRenderDrawBlendMode(renderer_, c.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      // Textured triangles carry their tint in their vertices; the
      // texture's own tint (left by the last copy of it) must not add to it.
      if (c.texture) {
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
      }
      // Indices count from the batch's first vertex, not from the start of the buffer, so the
      // vertex pointer is moved to that vertex.
      SDL_RenderGeometry(renderer_, c.texture, b.vertices.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                         b.indices.data() + c.firstIndex, static_cast<int>(c.indexCount));
      break;
    case Command::Kind::Fill: {
      const SDL_FRect r{c.frect[0], c.frect[1], c.frect[2], c.frect[3]};
      SDL_SetRenderDrawBlendMode(renderer_, c.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, c.color[0], c.color[1], c.color[2], c.color[3]);
      SDL_RenderFillRectF(renderer_, &r);
      break;
    }
    case Command::Kind::Copy: {
      // Copies of solid pictures are untinted: their colour and alpha are already in the pixels.
      if (c.tinted) {
        SDL_SetTextureColorMod(c.texture, c.color[0], c.color[1], c.color[2]);
        SDL_SetTextureAlphaMod(c.texture, c.color[3]);
      }
      const SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
      const SDL_Rect dst{c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
      SDL_RenderCopy(renderer_, c.texture, c.source ? &src : nullptr, &dst);
      break;
    }
  }
}

void Painter::Clear(Color color) {
  if (!renderer_) return;
  Flush();
  Command c;
  c.kind = Command::Kind::Clear;
  c.SetColor(ToSdl(color));
  buf_->commands.push_back(c);
}

// Null lifts the clip. The triangles recorded so far are flushed first, so they keep the clip they
// were drawn under.
void Painter::SetClip(const Rect* r) {
  if (!renderer_) return;
  Flush();
  Command c;
  if (!r) {
    c.kind = Command::Kind::NoClip;
    buf_->commands.push_back(c);
    return;
  }
  // Edges widen outwards to whole pixels, and y is turned over. With a height of 100, a rectangle
  // from y 10.2 to 20.5 gets top 79 and bottom 90, so 11 rows.
  const int x0 = static_cast<int>(std::floor(r->x));
  const int x1 = static_cast<int>(std::ceil(r->xMax()));
  const int top = static_cast<int>(std::floor(static_cast<float>(height_) - r->yMax()));
  const int bottom = static_cast<int>(std::ceil(static_cast<float>(height_) - r->y));
  // An empty clip would mean "no clip" to SDL; keep one off-screen pixel instead.
  SDL_Rect rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  if (rect.w == 0 || rect.h == 0) rect = {-10, -10, 1, 1};
  c.kind = Command::Kind::Clip;
  c.rect[0] = rect.x;
  c.rect[1] = rect.y;
  c.rect[2] = rect.w;
  c.rect[3] = rect.h;
  buf_->commands.push_back(c);
}

// Closes the open batch into one Geometry command. Whatever records another kind of command calls
// this first; otherwise earlier triangles would be sent after it and cover it.
void Painter::Flush() {
  Buffers& b = *buf_;
  if (!renderer_ || b.indices.size() == batchIndex_) {
    // Vertices that no index refers to are dropped, for instance when FillTriangles skipped all
    // its triangles.
    b.vertices.resize(batchVertex_);
    b.indices.resize(batchIndex_);
    return;
  }
  Command c;
  c.kind = Command::Kind::Geometry;
  c.texture = texture_;
  c.blended = blended_;
  c.firstVertex = batchVertex_;
  c.vertexCount = b.vertices.size() - batchVertex_;
  c.firstIndex = batchIndex_;
  c.indexCount = b.indices.size() - batchIndex_;
  b.commands.push_back(c);
  triangles_ += c.indexCount / 3;
  ++batches_;
  batchVertex_ = b.vertices.size();
  batchIndex_ = b.indices.size();
}

// Also the index the next vertex will get, which is why shapes take it as their base.
int Painter::BatchVertices() const { return static_cast<int>(buf_->vertices.size() - batchVertex_); }

// The size is checked before a shape is added, so a shape is not split between batches, and its
// own vertices may take the batch past the limit.
void Painter::UseTexture(SDL_Texture* texture, bool blended) {
  if (texture != texture_ || blended != blended_ || buf_->vertices.size() - batchVertex_ > kMaxBatchVertices) {
    Flush();
    texture_ = texture;
    blended_ = blended;
  }
}

// Judged on the byte that SDL gets: an alpha of 0.999 rounds to 255 and counts as opaque.
bool Painter::Opaque(Color c) { return ToByte(c.a) == 255; }

// Leaves the mapped points in `xf_`, which the fill methods read afterwards, so it has to run
// before them. The test uses the bounding box and ignores the clip: false means the shape cannot
// touch the screen, true means that it may. An empty list gives false.
bool Painter::MapVisible(const Affine2D& m, std::span<const Vec2> pts) {
  xf_.resize(pts.size());
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Vec2 p = m.Apply(pts[i]);
    xf_[i] = p;
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return x1 >= 0 && y1 >= 0 && x0 <= static_cast<float>(width_) && y0 <= static_cast<float>(height_);
}

// Turns y over for SDL, so with a height of 600 a y of 50 lands on row 550. The returned index is
// relative to the open batch.
int Painter::PushVertex(Vec2 p, Color c, Vec2 uv) {
  SDL_Vertex v;
  v.position = {p.x, static_cast<float>(height_) - p.y};
  v.color = ToSdl(c);
  v.tex_coord = {uv.x, uv.y};
  buf_->vertices.push_back(v);
  return BatchVertices() - 1;
}

bool Painter::FillUprightRect(Color c) {
  if (xf_.size() != 4) return false;
  const Vec2* q = xf_.data();
  // The corners may start along a horizontal edge or, after a quarter turn, along a vertical one;
  // both orders are upright.
  const bool upright = (Near(q[0].x, q[3].x) && Near(q[1].x, q[2].x) && Near(q[0].y, q[1].y) && Near(q[2].y, q[3].y)) ||
                       (Near(q[0].x, q[1].x) && Near(q[2].x, q[3].x) && Near(q[0].y, q[3].y) && Near(q[1].y, q[2].y));
  if (!upright) return false;
  const float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
  const float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
  // 64 by 64 is exactly 4096 and is filled as one; 63 by 64 stays with the triangles.
  if ((x1 - x0) * (y1 - y0) < kRectFillArea) return false;
  FillScreenRect(x0, y0, x1, y1, c);
  return true;
}

// Works on the convex outline in `xf_`. Opaque shapes, triangles and boxes under 16384 square
// pixels, such as 100 by 160, return false and go to the caller's fan.
bool Painter::FillTranslucentInSlabs(Color c) {
  if (Opaque(c) || xf_.size() < 4) return false;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vec2& p : xf_) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if ((x1 - x0) * (y1 - y0) < kSlabArea) return false;
  // The sides of a convex shape bend only at its corners. Cutting at every corner height therefore
  // gives slabs with straight sides, each described by its extent at the two levels. Heights that
  // are nearly equal are merged, which avoids slivers.
  levels_.clear();
  for (const Vec2& p : xf_) levels_.push_back(p.y);
  std::sort(levels_.begin(), levels_.end());
  levels_.erase(std::unique(levels_.begin(), levels_.end(), [](float a, float b) { return Near(a, b); }),
                levels_.end());
  for (std::size_t i = 0; i + 1 < levels_.size();) {
    const float ya = levels_[i], yb = levels_[i + 1];
    float l0, r0, l1, r1;
    ConvexExtentAt(xf_, ya, l0, r0);
    ConvexExtentAt(xf_, yb, l1, r1);
    // A slab with upright sides and enough area becomes one rectangle; other slabs go to
    // FillSlopedStrip, which returns the next level to handle.
    if (Near(l0, l1) && Near(r0, r1) && (r0 - l0) * (yb - ya) >= kRectFillArea) {
      FillScreenRect(std::max(l0, l1), ya, std::min(r0, r1), yb, c);
      ++i;
      continue;
    }
    i = FillSlopedStrip(i, c);
  }
  return true;
}

// Corners go around the shape. The two triangles share the diagonal from `a` to `cc`, so they do
// not overlap and no translucent pixel is meant to blend twice.
void Painter::PushTrapezoid(Vec2 a, Vec2 b, Vec2 cc, Vec2 d, Color c) {
  UseColor(c);
  buf_->shapeStarts.push_back(buf_->indices.size());
  const int base = PushVertex(a, c, {});
  PushVertex(b, c, {});
  PushVertex(cc, c, {});
  PushVertex(d, c, {});
  buf_->indices.insert(buf_->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The slabs from `first` on whose both sides slope (a rounded panel's
// corners) are full-width trapezoids, which SDL blends through a picture of
// each triangle's whole bounding box. Their common middle is a rectangle
// between whole pixel columns that every trapezoid covers whole: it is
// filled as one, and each trapezoid keeps only its two ends, cut at those
// columns. SDL cuts the corners of triangles to whole pixels, so the ends
// cover the pixels the trapezoids covered there, and nothing else.
std::size_t Painter::FillSlopedStrip(std::size_t first, Color c) {
  // `end` moves up while both sides slope, so the strip runs from levels_[first] to levels_[end].
  // `inner` and `outer` narrow with each slab until they fit all of them.
  std::size_t end = first;
  int inner = std::numeric_limits<int>::min(), outer = std::numeric_limits<int>::max();
  for (; end + 1 < levels_.size(); ++end) {
    float l0, r0, l1, r1;
    ConvexExtentAt(xf_, levels_[end], l0, r0);
    ConvexExtentAt(xf_, levels_[end + 1], l1, r1);
    // A side upright, or a slab filled as a rectangle: the strip ends.
    if (l0 == l1 || r0 == r1 ||
        (Near(l0, l1) && Near(r0, r1) && (r0 - l0) * (levels_[end + 1] - levels_[end]) >= kRectFillArea))
      break;
    // Columns strictly inside every slab's sides: left of `inner`, right of
    // `outer` lie the ends.
    inner = std::max(inner, static_cast<int>(std::ceil(std::max(l0, l1))) + 1);
    outer = std::min(outer, static_cast<int>(std::floor(std::min(r0, r1))) - 1);
  }
  // Splitting pays only for a large middle. Left sides of 10.4 and 7.2 give an `inner` of 12,
  // right sides of 89.6 and 92.8 an `outer` of 88; those 76 columns need a strip about 54 pixels
  // high to reach 4096.
  const bool split = end > first && outer > inner &&
                     static_cast<float>(outer - inner) * (levels_[end] - levels_[first]) >= kRectFillArea;
  // At least one slab is taken, even when the loop stopped at once; otherwise
  // FillTranslucentInSlabs would never move on.
  const std::size_t last = std::max(end, first + 1);
  for (std::size_t i = first; i < last; ++i) {
    const float ya = levels_[i], yb = levels_[i + 1];
    float l0, r0, l1, r1;
    ConvexExtentAt(xf_, ya, l0, r0);
    ConvexExtentAt(xf_, yb, l1, r1);
    if (!split) {
      PushTrapezoid({l0, ya}, {r0, ya}, {r1, yb}, {l1, yb}, c);
      continue;
    }
    const float m0 = static_cast<float>(inner), m1 = static_cast<float>(outer);
    PushTrapezoid({l0, ya}, {m0, ya}, {m0, yb}, {l1, yb}, c);
    PushTrapezoid({m1, ya}, {r0, ya}, {r1, yb}, {m1, yb}, c);
  }
  // The middle comes last because FillScreenRect flushes: this way the ends of all slabs can share
  // a batch. It does not overlap the ends, so the order does not change the picture.
  if (split) FillScreenRect(static_cast<float>(inner), levels_[first], static_cast<float>(outer), levels_[end], c);
  return last;
}

// Takes edges in upward coordinates and flushes first to keep the drawing order.
void Painter::FillScreenRect(float x0, float y0, float x1, float y1, Color c) {
  Flush();
  // The pixels the triangles would cover: SDL's software renderer cuts their
  // corners to whole pixels, rows running downwards.
  // Only the part on the screen is filled.
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  const float left = std::clamp(std::trunc(x0), 0.0f, w), right = std::clamp(std::trunc(x1), 0.0f, w);
  // The upper edge y1 becomes the top row. With a height of 100, y from 10.2 to 80.7 gives top 19
  // and bottom 89, so 70 rows.
  const float top = std::clamp(std::trunc(h - y1), 0.0f, h), bottom = std::clamp(std::trunc(h - y0), 0.0f, h);
  if (right <= left || bottom <= top) return;
  const SDL_FRect rect{left, top, right - left, bottom - top};
  const SDL_Color sc = ToSdl(c);
  if (sc.a != 255 && right - left <= static_cast<float>(width_) && bottom - top <= static_cast<float>(height_)) {
    const SDL_Rect src{0, 0, static_cast<int>(right - left), static_cast<int>(bottom - top)};
    // The colour is packed with red in the highest byte: 255, 128, 0, 64 becomes 0xFF800040. A
    // null result, as on a renderer that is not software, falls through to the blended fill below.
    if (SDL_Texture* t = SolidTexture(static_cast<std::uint32_t>(sc.r) << 24 | static_cast<std::uint32_t>(sc.g) << 16 |
                                          static_cast<std::uint32_t>(sc.b) << 8 | sc.a,
                                      src.w, src.h)) {
      Command copy;
      copy.kind = Command::Kind::Copy;
      copy.texture = t;
      copy.source = true;
      copy.src[2] = src.w;
      copy.src[3] = src.h;
      copy.rect[0] = static_cast<int>(left);
      copy.rect[1] = static_cast<int>(top);
      copy.rect[2] = src.w;
      copy.rect[3] = src.h;
      buf_->commands.push_back(copy);
      triangles_ += 2;
      return;
    }
  }
  Command fill;
  fill.kind = Command::Kind::Fill;
  fill.blended = sc.a != 255;
  fill.SetColor(sc);
  fill.frect[0] = rect.x;
  fill.frect[1] = rect.y;
  fill.frect[2] = rect.w;
  fill.frect[3] = rect.h;
  buf_->commands.push_back(fill);
  triangles_ += 2;
}

// Finds or makes a one-colour texture of at least the asked size. The caller copies just the part
// it needs, so one large picture serves smaller rectangles of the same colour.
SDL_Texture* Painter::SolidTexture(std::uint32_t rgba, int width, int height) {
  if (!software_ || width_ <= 0 || height_ <= 0) return nullptr;
  // Serves as a clock: a higher value means a later use.
  ++uses_;
  for (Solid& s : solids_)
    if (s.rgba == rgba && s.width >= width && s.height >= height) {
      s.used = uses_;
      return s.texture;
    }
  // As large as asked, in steps, so a panel does not pay for a whole screen
  // of pixels the first time it shows.
  const int w = std::min(width_, (width + 127) / 128 * 128), h = std::min(height_, (height + 127) / 128 * 128);
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  // RGBA32 means the bytes r, g, b, a in memory order. Copying them into a word keeps that order
  // on machines of either endianness.
  const Uint8 px[4] = {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
                       static_cast<Uint8>(rgba)};
  std::uint32_t word;
  std::memcpy(&word, px, 4);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), word);
  SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  if (solids_.size() >= kMaxSolids) {
    // The longest unused goes, unless this frame uses it too: its copy is
    // still to be sent.
    auto oldest = std::min_element(solids_.begin(), solids_.end(),
                                   [](const Solid& a, const Solid& b) { return a.used < b.used; });
    // If even the oldest was used since Begin, all of them were. Nothing is destroyed then, and
    // the list grows past kMaxSolids.
    if (oldest->used <= frameFirstUse_) {
      SDL_DestroyTexture(oldest->texture);
      solids_.erase(oldest);
    }
  }
  solids_.push_back({rgba, t, w, h, uses_});
  ++solidsMade_;
  // The list is capped while `solidsMade_` goes on counting. With ten new pictures it holds eight,
  // End sees the mismatch and draws the whole frame.
  if (newSolids_.size() < kMaxSolids) newSolids_.push_back(t);
  return t;
}

// The points must form a convex outline in order. Large upright rectangles and large translucent
// shapes take their own paths; the rest becomes a fan around the first point, so five points give
// 0-1-2, 0-2-3 and 0-3-4.
void Painter::FillConvex(const Affine2D& m, std::span<const Vec2> pts, Color c) {
  if (!renderer_ || pts.size() < 3 || c.a <= 0 || !MapVisible(m, pts)) return;
  if (FillUprightRect(c) || FillTranslucentInSlabs(c)) return;
  UseColor(c);
  buf_->shapeStarts.push_back(buf_->indices.size());
  const int base = PushVertex(xf_[0], c, {});
  for (std::size_t i = 1; i < xf_.size(); ++i) PushVertex(xf_[i], c, {});
  for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
    buf_->indices.push_back(base);
    buf_->indices.push_back(base + i);
    buf_->indices.push_back(base + i + 1);
  }
}

// Takes any triangulated shape, convex or not. Indices refer to `pts` and are shifted by the
// batch's base; one or two left over at the end are ignored.
void Painter::FillTriangles(const Affine2D& m, std::span<const Vec2> pts, std::span<const int> indices, Color c) {
  if (!renderer_ || indices.size() < 3 || c.a <= 0 || !MapVisible(m, pts)) return;
  UseColor(c);
  buf_->shapeStarts.push_back(buf_->indices.size());
  const int base = BatchVertices();
  for (const Vec2& p : xf_) PushVertex(p, c, {});
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
    const int n = static_cast<int>(pts.size());
    // One bad index drops its triangle alone. It would otherwise point at another shape's vertex
    // or past the batch.
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
    buf_->indices.push_back(base + i0);
    buf_->indices.push_back(base + i1);
    buf_->indices.push_back(base + i2);
  }
}

void Painter::FillRect(const Affine2D& m, const Rect& r, Color c) {
  const Vec2 pts[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
  FillConvex(m, pts, c);
}

// With 4 * sqrt(r) segments the outline strays from the true circle by about 0.3 pixels whatever
// the radius, between the limits. A radius of 4 gives 8, 16 gives 16, and from 324 on it stays at
// 72.
int Painter::SegmentsFor(float pixelRadius) {
  const float r = std::max(0.0f, pixelRadius);
  return std::clamp(static_cast<int>(std::sqrt(r) * 4.0f), 8, 72);
}

void Painter::RoundedRectOutline(const Rect& r, float radius, int segmentsPerCorner, std::vector<Vec2>& out) {
  out.clear();
  // Half the shorter side is the most that fits; there the arcs of neighbouring corners meet.
  const float rad = std::clamp(radius, 0.0f, 0.5f * std::min(r.width, r.height));
  if (rad <= 0.0f || segmentsPerCorner < 1) {
    out.insert(out.end(), {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}});
    return;
  }
  const Vec2 centers[4] = {{r.xMax() - rad, r.y + rad},
                           {r.xMax() - rad, r.yMax() - rad},
                           {r.x + rad, r.yMax() - rad},
                           {r.x + rad, r.y + rad}};
  // Corners counter-clockwise from the bottom-right, each a quarter turn.
  for (int corner = 0; corner < 4; ++corner) {
    const float start = -0.5f * kPi + static_cast<float>(corner) * 0.5f * kPi;
    // Both ends of each quarter turn are included, so the outline has 4 * (segments + 1) points:
    // 20 for 4 segments. The straight sides come from joining one arc's end to the next one's
    // start.
    for (int i = 0; i <= segmentsPerCorner; ++i) {
      const float t = start + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(segmentsPerCorner);
      out.push_back({centers[corner].x + rad * std::cos(t), centers[corner].y + rad * std::sin(t)});
    }
  }
}

void Painter::EllipseOutline(Vec2 center, Vec2 radii, int segments, std::vector<Vec2>& out) {
  out.clear();
  segments = std::max(segments, 3);
  // The first point is not repeated at the end; FillConvex closes the outline itself.
  for (int i = 0; i < segments; ++i) {
    const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({center.x + radii.x * std::cos(t), center.y + radii.y * std::sin(t)});
  }
}

void Painter::FillRoundedRect(const Affine2D& m, const Rect& r, float radius, Color c) {
  if (radius <= 0) return FillRect(m, r, c);
  // The segment count follows the radius in pixels, not in local units: 16 pixels give 16 for the
  // circle and 4 for each corner.
  RoundedRectOutline(r, radius, std::max(2, SegmentsFor(radius * m.MeanScale()) / 4), scratch_);
  FillConvex(m, scratch_, c);
}

void Painter::FillEllipse(const Affine2D& m, Vec2 center, Vec2 radii, Color c) {
  // The longer radius sets the count, so a flat ellipse is still smooth along its long axis.
  const float px = std::max(radii.x, radii.y) * m.MeanScale();
  EllipseOutline(center, radii, SegmentsFor(px), scratch_);
  FillConvex(m, scratch_, c);
}

void Painter::FillCapsule(const Affine2D& m, Vec2 a, Vec2 b, float radius, Color c) {
  const Vec2 d = b - a;
  const float len = d.Length();
  // Two points this close give no usable direction, and the capsule is then a circle.
  if (len < 1e-6f) return FillEllipse(m, a, {radius, radius}, c);
  const Vec2 dir = d / len;
  const float base = std::atan2(dir.y, dir.x);
  // Each end is half a circle: a pixel radius of 16 gives 8 segments and 9 points. The two
  // straight sides appear where the arcs are joined.
  const int half = std::max(4, SegmentsFor(radius * m.MeanScale()) / 2);
  scratch_.clear();
  // Round end at b from -90° to +90° around the direction, then the end at a.
  for (int i = 0; i <= half; ++i) {
    const float t = base - 0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(half);
    scratch_.push_back({b.x + radius * std::cos(t), b.y + radius * std::sin(t)});
  }
  for (int i = 0; i <= half; ++i) {
    const float t = base + 0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(half);
    scratch_.push_back({a.x + radius * std::cos(t), a.y + radius * std::sin(t)});
  }
  FillConvex(m, scratch_, c);
}

// A ring is not convex, so it cannot go through FillConvex and is built as a closed band of quads.
// An `inner` above `outer` is cut to it, and an `inner` of 0 gives a full disc.
void Painter::FillRing(const Affine2D& m, Vec2 center, float outer, float inner, Color c) {
  if (!renderer_ || c.a <= 0 || outer <= 0) return;
  inner = std::clamp(inner, 0.0f, outer);
  const int n = SegmentsFor(outer * m.MeanScale());
  const Vec2 box[4] = {center - Vec2{outer, outer}, center + Vec2{outer, -outer}, center + Vec2{outer, outer},
                       center + Vec2{-outer, outer}};
  // Only the answer matters here: `xf_` now holds the box, so the ring's points are mapped one by
  // one below.
  if (!MapVisible(m, box)) return;
  UseColor(c);
  buf_->shapeStarts.push_back(buf_->indices.size());
  const int base = BatchVertices();
  for (int i = 0; i < n; ++i) {
    const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    const Vec2 u{std::cos(t), std::sin(t)};
    PushVertex(m.Apply(center + u * outer), c, {});
    PushVertex(m.Apply(center + u * inner), c, {});
  }
  for (int i = 0; i < n; ++i) {
    const int o0 = base + 2 * i, i0 = o0 + 1;
    // Outer points have even offsets and inner ones odd. The remainder joins the last quad to the
    // first pair: with n = 16, i = 15 uses offset 0 again.
    const int o1 = base + 2 * ((i + 1) % n), i1 = o1 + 1;
    buf_->indices.insert(buf_->indices.end(), {o0, o1, i1, o0, i1, i0});
  }
}

void Painter::PushCopy(SDL_Texture* texture, const SDL_Rect& dst, Color tint) {
  Flush();
  Command c;
  c.kind = Command::Kind::Copy;
  c.texture = texture;
  c.tinted = true;
  c.SetColor(ToSdl(tint));
  c.rect[0] = dst.x;
  c.rect[1] = dst.y;
  c.rect[2] = dst.w;
  c.rect[3] = dst.h;
  buf_->commands.push_back(c);
  triangles_ += 2;
}

// `topLeft.y` is the upper edge in upward coordinates: 256 on a height of 600 becomes row 344.
// Fractions are cut off, so pass whole pixels, as GroundCache::Copy does.
void Painter::CopyTexture(SDL_Texture* texture, Vec2 topLeft, int width, int height, Color tint) {
  if (!renderer_ || !texture || tint.a <= 0 || width <= 0 || height <= 0) return;
  const SDL_Rect dst{static_cast<int>(topLeft.x), static_cast<int>(static_cast<float>(height_) - topLeft.y), width,
                     height};
  if (dst.x >= width_ || dst.y >= height_ || dst.x + width <= 0 || dst.y + height <= 0) return;
  PushCopy(texture, dst, tint);
}

void Painter::CopyTexture(SDL_Texture* texture, const Rect& screen, Color tint) {
  if (!renderer_ || !texture || tint.a <= 0) return;
  // The edges are rounded, not the size, so neighbours that share an edge also meet on the screen:
  // 0 to 10.4 and 10.4 to 20.8 become 0 to 10 and 10 to 21.
  const int x0 = static_cast<int>(std::lround(screen.x)), x1 = static_cast<int>(std::lround(screen.xMax()));
  const int top = static_cast<int>(std::lround(static_cast<float>(height_) - screen.yMax()));
  const int bottom = static_cast<int>(std::lround(static_cast<float>(height_) - screen.y));
  const SDL_Rect dst{x0, top, x1 - x0, bottom - top};
  if (dst.w <= 0 || dst.h <= 0 || dst.x >= width_ || dst.y >= height_ || dst.x + dst.w <= 0 || dst.y + dst.h <= 0)
    return;
  PushCopy(texture, dst, tint);
}

void Painter::DrawTexture(SDL_Texture* texture, const Affine2D& m, const Rect& r, const Rect& uv, Color tint) {
  const Vec2 pts[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
  DrawTexturedConvex(texture, m, pts, r, uv, tint);
}

// `frame` is the rectangle, in the points' own space, that the `uv` rectangle covers; the points
// cut a convex piece out of it. Without a texture the shape is filled with the tint.
void Painter::DrawTexturedConvex(SDL_Texture* texture, const Affine2D& m, std::span<const Vec2> pts, const Rect& frame,
                                 const Rect& uv, Color tint) {
  if (!renderer_ || pts.size() < 3 || tint.a <= 0) return;
  if (!texture) return FillConvex(m, pts, tint);
  if (!MapVisible(m, pts)) return;
  UseTexture(texture);
  buf_->shapeStarts.push_back(buf_->indices.size());
  // A frame without width or height would divide by zero.
  const float fw = frame.width != 0 ? frame.width : 1.0f;
  const float fh = frame.height != 0 ? frame.height : 1.0f;
  const int base = BatchVertices();
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Vec2 p = pts[i];
    const float s = (p.x - frame.x) / fw;
    // In a frame from 0 to 100, a point at 75 has t = 0.75 and reads a quarter of the way down the
    // uv rectangle.
    const float t = (p.y - frame.y) / fh;  // 0 at the bottom of the frame
    // Texture rows run downwards: the top of the frame is the uv rectangle's top row.
    PushVertex(xf_[i], tint, {uv.x + s * uv.width, uv.y + (1.0f - t) * uv.height});
  }
  // The same fan as in FillConvex, which is why the points have to be convex and in order.
  for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i)
    buf_->indices.insert(buf_->indices.end(), {base, base + i, base + i + 1});
}

}  // namespace eng
