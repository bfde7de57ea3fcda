#pragma once
// Filled shapes and textured quads through SDL_RenderGeometry. Every shape is
// given in a local 2D space and a map from it to the screen, so the same call
// draws a floor tile seen from the camera, a rotated wheel or a scaled coin.
// Triangles are batched per texture, clip and blending; the buffers are
// reused from one frame to the next.
//
// What the software renderer pays is the filling of pixels, so the painter
// keeps it to what shows: an opaque untextured shape is drawn unblended (SDL
// blends a triangle through a temporary picture of its bounding box), and a
// shape wholly off the screen is not sent at all. A large rectangle upright
// on the screen (floors, walls, panels, dimmers) is filled as a rectangle,
// which SDL does at the speed of a memory fill, instead of as two triangles;
// a large translucent one (a dimmer over the screen) is, on the software
// renderer, a copy from a picture of its colour, which SDL blends several
// times faster than it fills a blended rectangle.
//
// What a frame sends is first written down (the commands, their vertices)
// and sent at End. A frame begun as one that may be kept is compared with the
// last such frame: when it would send exactly the same (same commands, same
// vertices, same textures holding the same pictures) to a screen that still
// shows that frame, nothing is sent and the picture stays. Only the software
// renderer keeps its picture from one frame to the next.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Geometry2D.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace eng {

class ChangedRegion;

class Painter {
 public:
  Painter();
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Starts drawing onto `renderer`, whose logical height is `height` (screen
  // y is flipped to SDL's downward rows with it).
  void Begin(SDL_Renderer* renderer, int width, int height);
  // Lets End leave the screen as it is when this frame sends what the last
  // kept frame sent. `textureChanges` counts every texture made or painted
  // anew by the caller's caches (text, sprites, the ground): a texture may be
  // remade at an address another one had. Call it after the frame's drawing,
  // just before End, on a frame drawn to the screen (not to a texture).
  void MayKeep(std::uint64_t textureChanges);
  // The screen no longer shows the last kept frame (a window lost its picture).
  void ForgetKeptFrame() { keptValid_ = false; }
  // Frames left as they were: a test and benchmark counter.
  std::uint64_t framesKept() const { return kept_; }
  // Frames drawn again only where they differ from the last kept frame.
  std::uint64_t framesDrawnInParts() const { return drawnInParts_; }
  // Drops the textures the painter made for `renderer`; call it before that
  // renderer goes away.
  void ReleaseTextures();
  // Sends what is batched.
  void End();
  bool active() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }

  void Clear(Color color);
  // Restricts drawing to a screen rectangle; nullptr lifts the restriction.
  void SetClip(const Rect* screenRect);

  void FillRect(const Affine2D& m, const Rect& r, Color c);
  void FillRoundedRect(const Affine2D& m, const Rect& r, float radius, Color c);
  void FillEllipse(const Affine2D& m, Vec2 center, Vec2 radii, Color c);
  // A stadium: the segment a–b thickened by `radius`.
  void FillCapsule(const Affine2D& m, Vec2 a, Vec2 b, float radius, Color c);
  void FillRing(const Affine2D& m, Vec2 center, float outerRadius, float innerRadius, Color c);
  // A convex polygon, as a fan from its first point.
  void FillConvex(const Affine2D& m, std::span<const Vec2> points, Color c);
  // Any triangles, three indices each.
  void FillTriangles(const Affine2D& m, std::span<const Vec2> points, std::span<const int> indices, Color c);

  // The rectangle `r` showing the part `uv` of the texture (0..1, v down as in
  // image rows).
  void DrawTexture(SDL_Texture* texture, const Affine2D& m, const Rect& r, const Rect& uv, Color tint);
  // The whole texture at its own size, its top-left corner at whole screen
  // pixel `topLeft` (y up, as every screen point here): a plain copy, which
  // costs far less than textured triangles. Crisp text is drawn this way.
  void CopyTexture(SDL_Texture* texture, Vec2 topLeft, int width, int height, Color tint);
  // The whole texture stretched over an upright screen rectangle (y up): a
  // scaled copy, which also costs far less than textured triangles.
  void CopyTexture(SDL_Texture* texture, const Rect& screen, Color tint);
  // A convex polygon inside `frame` textured as if `frame` showed `uv`.
  void DrawTexturedConvex(SDL_Texture* texture, const Affine2D& m, std::span<const Vec2> points, const Rect& frame,
                          const Rect& uv, Color tint);

  // Points along a rounded rectangle or an ellipse, counter-clockwise.
  static void RoundedRectOutline(const Rect& r, float radius, int segmentsPerCorner, std::vector<Vec2>& out);
  static void EllipseOutline(Vec2 center, Vec2 radii, int segments, std::vector<Vec2>& out);
  // How many segments a curve of this on-screen radius needs to look round.
  static int SegmentsFor(float pixelRadius);

  std::uint64_t trianglesDrawn() const { return triangles_; }
  // Pictures of one colour made and uploaded so far (software renderer only).
  std::uint64_t solidsMade() const { return solidsMade_; }
  std::uint64_t batchesDrawn() const { return batches_; }

 public:
  // What a frame writes down before sending it (the engine's own: see
  // internal/PainterFrame.h).
  struct Buffers;
  struct Command;

 private:
  void Flush();
  // Records a tinted copy of `texture` into `dst` (screen pixels, y down).
  void PushCopy(SDL_Texture* texture, const SDL_Rect& dst, Color tint);
  // Sends the frame's commands to the renderer.
  void Send(const Buffers& b);
  void VerifyKeptFrame(const Buffers& b);
  void Send(const Buffers& b, const Command& c);
  void SendWithin(const Buffers& b, const SDL_Rect& area, const std::vector<SDL_Rect>& boxes);
  int BatchVertices() const;
  // Starts a new batch when the texture or the blending changes.
  void UseTexture(SDL_Texture* texture, bool blended = true);
  void UseColor(Color c) { UseTexture(nullptr, !Opaque(c)); }
  static bool Opaque(Color c);
  int PushVertex(Vec2 screen, Color c, Vec2 uv);
  // Maps the points to the screen into xf_; false when none of it shows.
  bool MapVisible(const Affine2D& m, std::span<const Vec2> points);
  // Fills xf_ as a rectangle when it is a large one upright on the screen.
  bool FillUprightRect(Color c);
  // Fills the screen rectangle (y up) as the triangles of its corners would cover it.
  void FillScreenRect(float x0, float y0, float x1, float y1, Color c);
  // Fills xf_, a large translucent convex shape, as horizontal slabs: upright
  // rectangles where its sides are upright, thin trapezoids elsewhere.
  bool FillTranslucentInSlabs(Color c);
  // Fills the run of slabs from `first` whose sides both slope; returns
  // where the run ends.
  std::size_t FillSlopedStrip(std::size_t first, Color c);
  void PushTrapezoid(Vec2 a, Vec2 b, Vec2 cc, Vec2 d, Color c);
  // A picture of one colour at least `width` x `height`, made on first use
  // at the size painted on (software renderer only).
  SDL_Texture* SolidTexture(std::uint32_t rgba, int width, int height);

  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  SDL_Texture* texture_ = nullptr;
  bool blended_ = true;
  // This frame's commands, and those of the last kept frame.
  std::unique_ptr<Buffers> buf_;
  std::unique_ptr<Buffers> keptBuf_;
  // Where this frame differs from the kept one.
  std::unique_ptr<ChangedRegion> regions_;
  std::uint64_t drawnInParts_ = 0;
  std::size_t batchVertex_ = 0;
  std::size_t batchIndex_ = 0;
  bool mayKeep_ = false;
  bool keptValid_ = false;
  std::uint64_t textureChanges_ = 0;
  std::uint64_t keptTextureChanges_ = 0;
  std::uint64_t keptSolidsMade_ = 0;
  // Pictures of one colour made since the kept frame (a few at most).
  std::vector<SDL_Texture*> newSolids_;
  std::uint64_t solidsMade_ = 0;
  int keptWidth_ = 0, keptHeight_ = 0;
  std::uint64_t kept_ = 0;
  std::vector<Vec2> scratch_;
  std::vector<Vec2> xf_;
  std::vector<float> levels_;
  struct Solid {
    std::uint32_t rgba;
    SDL_Texture* texture;
    int width, height;
    std::uint64_t used;
  };
  SDL_Renderer* solidOwner_ = nullptr;
  bool software_ = false;
  std::vector<Solid> solids_;
  std::uint64_t uses_ = 0;
  std::uint64_t frameFirstUse_ = 0;  // uses_ when this frame began
  std::uint64_t triangles_ = 0;
  std::uint64_t batches_ = 0;
};

}  // namespace eng
