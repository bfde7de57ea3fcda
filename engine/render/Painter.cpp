#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

struct Painter::Buffers {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Keeps a batch below SDL's comfortable size and our index type's range.
constexpr std::size_t kMaxBatchVertices = 60000;

}  // namespace

Painter::Painter() : buf_(std::make_unique<Buffers>()) {}
Painter::~Painter() = default;

void Painter::Begin(SDL_Renderer* renderer, int width, int height) {
  renderer_ = renderer;
  width_ = width;
  height_ = height;
  texture_ = nullptr;
  buf_->vertices.clear();
  buf_->indices.clear();
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::End() {
  Flush();
  if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
  renderer_ = nullptr;
}

void Painter::Clear(Color color) {
  if (!renderer_) return;
  Flush();
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void Painter::SetClip(const Rect* r) {
  if (!renderer_) return;
  Flush();
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int x0 = static_cast<int>(std::floor(r->x));
  const int x1 = static_cast<int>(std::ceil(r->xMax()));
  const int top = static_cast<int>(std::floor(static_cast<float>(height_) - r->yMax()));
  const int bottom = static_cast<int>(std::ceil(static_cast<float>(height_) - r->y));
  // An empty clip would mean "no clip" to SDL; keep one off-screen pixel instead.
  SDL_Rect rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  if (rect.w == 0 || rect.h == 0) rect = {-10, -10, 1, 1};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void Painter::Flush() {
  if (!renderer_ || buf_->indices.empty()) {
    buf_->vertices.clear();
    buf_->indices.clear();
    return;
  }
  SDL_RenderGeometry(renderer_, texture_, buf_->vertices.data(), static_cast<int>(buf_->vertices.size()),
                     buf_->indices.data(), static_cast<int>(buf_->indices.size()));
  triangles_ += buf_->indices.size() / 3;
  ++batches_;
  buf_->vertices.clear();
  buf_->indices.clear();
}

void Painter::UseTexture(SDL_Texture* texture) {
  if (texture != texture_ || buf_->vertices.size() > kMaxBatchVertices) {
    Flush();
    texture_ = texture;
  }
}

int Painter::PushVertex(Vec2 p, Color c, Vec2 uv) {
  SDL_Vertex v;
  v.position = {p.x, static_cast<float>(height_) - p.y};
  v.color = ToSdl(c);
  v.tex_coord = {uv.x, uv.y};
  buf_->vertices.push_back(v);
  return static_cast<int>(buf_->vertices.size()) - 1;
}

void Painter::FillConvex(const Affine2D& m, std::span<const Vec2> pts, Color c) {
  if (!renderer_ || pts.size() < 3 || c.a <= 0) return;
  UseTexture(nullptr);
  const int base = PushVertex(m.Apply(pts[0]), c, {});
  for (std::size_t i = 1; i < pts.size(); ++i) PushVertex(m.Apply(pts[i]), c, {});
  for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
    buf_->indices.push_back(base);
    buf_->indices.push_back(base + i);
    buf_->indices.push_back(base + i + 1);
  }
}

void Painter::FillTriangles(const Affine2D& m, std::span<const Vec2> pts, std::span<const int> indices, Color c) {
  if (!renderer_ || indices.size() < 3 || c.a <= 0) return;
  UseTexture(nullptr);
  const int base = static_cast<int>(buf_->vertices.size());
  for (const Vec2& p : pts) PushVertex(m.Apply(p), c, {});
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
    const int n = static_cast<int>(pts.size());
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

int Painter::SegmentsFor(float pixelRadius) {
  const float r = std::max(0.0f, pixelRadius);
  return std::clamp(static_cast<int>(std::sqrt(r) * 4.0f), 8, 72);
}

void Painter::RoundedRectOutline(const Rect& r, float radius, int segmentsPerCorner, std::vector<Vec2>& out) {
  out.clear();
  const float rad = std::clamp(radius, 0.0f, 0.5f * std::min(r.width, r.height));
  if (rad <= 0.0f || segmentsPerCorner < 1) {
    out.insert(out.end(), {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}});
    return;
  }
  const Vec2 centers[4] = {{r.xMax() - rad, r.y + rad}, {r.xMax() - rad, r.yMax() - rad},
                           {r.x + rad, r.yMax() - rad}, {r.x + rad, r.y + rad}};
  // Corners counter-clockwise from the bottom-right, each a quarter turn.
  for (int corner = 0; corner < 4; ++corner) {
    const float start = -0.5f * kPi + static_cast<float>(corner) * 0.5f * kPi;
    for (int i = 0; i <= segmentsPerCorner; ++i) {
      const float t = start + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(segmentsPerCorner);
      out.push_back({centers[corner].x + rad * std::cos(t), centers[corner].y + rad * std::sin(t)});
    }
  }
}

void Painter::EllipseOutline(Vec2 center, Vec2 radii, int segments, std::vector<Vec2>& out) {
  out.clear();
  segments = std::max(segments, 3);
  for (int i = 0; i < segments; ++i) {
    const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({center.x + radii.x * std::cos(t), center.y + radii.y * std::sin(t)});
  }
}

void Painter::FillRoundedRect(const Affine2D& m, const Rect& r, float radius, Color c) {
  if (radius <= 0) return FillRect(m, r, c);
  RoundedRectOutline(r, radius, std::max(2, SegmentsFor(radius * m.MeanScale()) / 4), scratch_);
  FillConvex(m, scratch_, c);
}

void Painter::FillEllipse(const Affine2D& m, Vec2 center, Vec2 radii, Color c) {
  const float px = std::max(radii.x, radii.y) * m.MeanScale();
  EllipseOutline(center, radii, SegmentsFor(px), scratch_);
  FillConvex(m, scratch_, c);
}

void Painter::FillCapsule(const Affine2D& m, Vec2 a, Vec2 b, float radius, Color c) {
  const Vec2 d = b - a;
  const float len = d.Length();
  if (len < 1e-6f) return FillEllipse(m, a, {radius, radius}, c);
  const Vec2 dir = d / len;
  const float base = std::atan2(dir.y, dir.x);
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

void Painter::FillRing(const Affine2D& m, Vec2 center, float outer, float inner, Color c) {
  if (!renderer_ || c.a <= 0 || outer <= 0) return;
  inner = std::clamp(inner, 0.0f, outer);
  const int n = SegmentsFor(outer * m.MeanScale());
  UseTexture(nullptr);
  const int base = static_cast<int>(buf_->vertices.size());
  for (int i = 0; i < n; ++i) {
    const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    const Vec2 u{std::cos(t), std::sin(t)};
    PushVertex(m.Apply(center + u * outer), c, {});
    PushVertex(m.Apply(center + u * inner), c, {});
  }
  for (int i = 0; i < n; ++i) {
    const int o0 = base + 2 * i, i0 = o0 + 1;
    const int o1 = base + 2 * ((i + 1) % n), i1 = o1 + 1;
    buf_->indices.insert(buf_->indices.end(), {o0, o1, i1, o0, i1, i0});
  }
}

void Painter::DrawTexture(SDL_Texture* texture, const Affine2D& m, const Rect& r, const Rect& uv, Color tint) {
  const Vec2 pts[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
  DrawTexturedConvex(texture, m, pts, r, uv, tint);
}

void Painter::DrawTexturedConvex(SDL_Texture* texture, const Affine2D& m, std::span<const Vec2> pts, const Rect& frame,
                                 const Rect& uv, Color tint) {
  if (!renderer_ || pts.size() < 3 || tint.a <= 0) return;
  if (!texture) return FillConvex(m, pts, tint);
  UseTexture(texture);
  const float fw = frame.width != 0 ? frame.width : 1.0f;
  const float fh = frame.height != 0 ? frame.height : 1.0f;
  const int base = static_cast<int>(buf_->vertices.size());
  for (const Vec2& p : pts) {
    const float s = (p.x - frame.x) / fw;
    const float t = (p.y - frame.y) / fh;  // 0 at the bottom of the frame
    // Texture rows run downwards: the top of the frame is the uv rectangle's top row.
    PushVertex(m.Apply(p), tint, {uv.x + s * uv.width, uv.y + (1.0f - t) * uv.height});
  }
  for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) buf_->indices.insert(buf_->indices.end(), {base, base + i, base + i + 1});
}

}  // namespace eng
