#pragma once
// The ground of a world, drawn once and copied: the static renderers that
// are drawn before every other one (floors) are painted into square tiles of
// the world at the camera's scale, and each frame copies the tiles in view.
// The camera may move freely: a tile is painted when it first comes into
// view. The ground is copied to whole screen pixels, so it can sit up to
// half a pixel from where direct drawing would put it.
//
// Every frame the cache compares a record of what the tiles were painted
// from (the camera's scale, the background, the light, and each static
// renderer's pose and look) and paints them again when anything differs.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Geometry2D.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Painter;
class Renderer;
struct RenderContext;

class GroundCache {
 public:
  static constexpr int kTileSize = 256;

  explicit GroundCache(SDL_Renderer* renderer);
  ~GroundCache();
  GroundCache(const GroundCache&) = delete;
  GroundCache& operator=(const GroundCache&) = delete;

  // Paints the tiles the screen needs that are not painted yet. False when
  // the ground cannot be cached (no render targets, a turned camera, a
  // renderer whose look cannot be recorded): the caller draws it directly.
  // Call it before the frame's painting starts.
  bool Prepare(Painter& painter, const RenderContext& ctx, std::span<Renderer* const> ground, Color background,
               int screenWidth, int screenHeight);
  // Copies the tiles in view, covering the whole screen (after Prepare and
  // the painter's Begin).
  void Copy(Painter& painter);

  // Tiles painted since the cache was made: a test and benchmark counter.
  std::uint64_t tilesPainted() const { return painted_; }

 private:
  struct Tile {
    int ix, iy;
    SDL_Texture* texture;
    std::uint64_t used;
  };
  Tile* Find(int ix, int iy);
  void Forget();
  // Paints tile (ix, iy) onto the current render target.
  void Paint(Painter& painter, const RenderContext& ctx, std::span<Renderer* const> ground, Color background, int ix,
             int iy);
  void VerifyTile(Painter& painter, const RenderContext& ctx, std::span<Renderer* const> ground, Color background,
                  const Tile& t);

  SDL_Renderer* renderer_;
  bool targets_ = false;
  std::vector<Tile> tiles_;
  SDL_Texture* scratch_ = nullptr;  // checked builds: a tile painted afresh
  std::vector<std::uint64_t> key_, now_;
  std::uint64_t frame_ = 0;
  std::uint64_t painted_ = 0;
  // This frame's view: the whole-pixel offset of ground space on the screen
  // and the tiles it spans.
  int offsetX_ = 0, offsetY_ = 0;
  int ix0_ = 0, ix1_ = -1, iy0_ = 0, iy1_ = -1;
  int screenW_ = 0, screenH_ = 0;
};

}  // namespace eng
