/*
 * Paints static ground into textures on a fixed pixel grid and copies the ones in view. Prepare
 * builds a key from the scale, the colours and the renderers, drops the tiles if it changed, then
 * finds or paints each tile the screen touches and stores the offset and tile range. Copy works
 * from those stored values, so it must follow a successful Prepare in the same frame. After
 * painting, Prepare puts back the render target it found.
 */
#include "engine/render/GroundCache.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "engine/core/Verify.h"

#include "engine/render/Painter.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// Enough tiles for the screen twice over: walking back and forth does not
// paint the same tiles again and again.
constexpr std::size_t kMaxTiles = 56;

// Stores the exact bits, so the key comparison has no tolerance: the slightest change of a float
// repaints the tiles.
void Put(std::vector<std::uint64_t>& k, float v) { k.push_back(std::bit_cast<std::uint32_t>(v)); }

// Rounds toward minus infinity, where plain division would turn -1 / 256 into 0 and merge the
// tiles on both sides of the origin. Here -1 and -256 give -1, and -257 gives -2. b must be
// positive.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

GroundCache::GroundCache(SDL_Renderer* renderer) : renderer_(renderer) {
  targets_ = renderer_ && SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
}

GroundCache::~GroundCache() {
  Forget();
  if (scratch_) SDL_DestroyTexture(scratch_);
}

void GroundCache::Forget() {
  for (const Tile& t : tiles_) SDL_DestroyTexture(t.texture);
  tiles_.clear();
}

void GroundCache::Paint(Painter& painter, const RenderContext& ctx, std::span<Renderer* const> ground, Color background,
                        int ix, int iy) {
  const Affine2D& m = ctx.floorToScreen;
  RenderContext tile = ctx;
  // The tile's own corner replaces the camera's translation, so the picture holds wherever the
  // camera goes. Tile (1, 0) shifts the ground by -256 pixels in x.
  tile.floorToScreen = {m.a, 0, 0, m.d, -static_cast<float>(ix * kTileSize), -static_cast<float>(iy * kTileSize)};
  painter.Begin(renderer_, kTileSize, kTileSize);
  painter.Clear(background);
  for (Renderer* r : ground) r->Draw(tile);
  painter.End();
}

// A kept tile must hold what painting it afresh gives. One tile a frame, in
// turn, is painted again into a scratch picture and the two are compared.
void GroundCache::VerifyTile(Painter& painter, const RenderContext& ctx, std::span<Renderer* const> ground,
                             Color background, const Tile& t) {
  if (!scratch_) {
    scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kTileSize, kTileSize);
    if (!scratch_) return;
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
  }
  constexpr int kPitch = kTileSize * 4;
  std::vector<Uint8> kept(static_cast<std::size_t>(kPitch) * kTileSize), fresh(kept.size());
  SDL_SetRenderTarget(renderer_, t.texture);
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, kept.data(), kPitch) == 0;
  SDL_SetRenderTarget(renderer_, scratch_);
  Paint(painter, ctx, ground, background, t.ix, t.iy);
  // Bound again so that the read below takes the scratch picture, whatever target the painter
  // left.
  SDL_SetRenderTarget(renderer_, scratch_);
  if (!read || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, fresh.data(), kPitch) != 0) return;
  if (kept != fresh) KeptValueWrong("ground cache", "a kept tile differs from the tile painted afresh");
}

GroundCache::Tile* GroundCache::Find(int ix, int iy) {
  for (Tile& t : tiles_)
    if (t.ix == ix && t.iy == iy) return &t;
  return nullptr;
}

bool GroundCache::Prepare(Painter& painter, const RenderContext& ctx, std::span<Renderer* const> ground,
                          Color background, int screenWidth, int screenHeight) {
  const Affine2D& m = ctx.floorToScreen;
  if (!targets_ || ground.empty() || !m.AxisAligned()) return false;
  ++frame_;
  // What the tiles are painted from; the camera's position is not part of it.
  now_.clear();
  Put(now_, m.a);
  Put(now_, m.d);
  for (float v : {background.r, background.g, background.b, background.a, ctx.ambient.r, ctx.ambient.g, ctx.ambient.b})
    Put(now_, v);
  for (const Renderer* r : ground) {
    // The renderers' addresses and order count too, so adding, removing or reordering one changes
    // the key.
    now_.push_back(reinterpret_cast<std::uintptr_t>(r));
    const Affine2D f = r->LocalFloor();
    for (float v : {f.a, f.b, f.c, f.d, f.tx, f.ty}) Put(now_, v);
    if (!r->AppendLook(now_)) return false;
  }
  if (now_ != key_) {
    Forget();
    key_.swap(now_);
  }

  // Ground space is the camera's map without its translation; the screen
  // shows it shifted by a whole number of pixels.
  offsetX_ = static_cast<int>(std::lround(m.tx));
  offsetY_ = static_cast<int>(std::lround(m.ty));
  screenW_ = screenWidth;
  screenH_ = screenHeight;
  // The tile under the screen's left edge; ix1_ is the one under the last visible pixel, hence its
  // - 1. An offset of -300 and a width of 640 give tiles 1 (300 / 256) to 3 (939 / 256).
  ix0_ = FloorDiv(-offsetX_, kTileSize);
  ix1_ = FloorDiv(screenWidth - offsetX_ - 1, kTileSize);
  iy0_ = FloorDiv(-offsetY_, kTileSize);
  iy1_ = FloorDiv(screenHeight - offsetY_ - 1, kTileSize);

  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  bool switched = false;
  std::uint64_t kept = 0;
  for (int iy = iy0_; iy <= iy1_; ++iy)
    for (int ix = ix0_; ix <= ix1_; ++ix) {
      if (Tile* t = Find(ix, iy)) {
        t->used = frame_;
        if constexpr (kVerifyCaches) {
          const auto inView = static_cast<std::uint64_t>((ix1_ - ix0_ + 1) * (iy1_ - iy0_ + 1));
          // kept counts the tiles found so far this frame: with 6 in view, frame 8 checks the
          // third one found, as 8 % 6 is 2.
          if (kept++ == frame_ % inView) {
            VerifyTile(painter, ctx, ground, background, *t);
            switched = true;
          }
        }
        continue;
      }
      SDL_Texture* texture = nullptr;
      if (tiles_.size() >= kMaxTiles) {
        // The longest unused tile is painted over.
        auto oldest = std::min_element(tiles_.begin(), tiles_.end(),
                                       [](const Tile& a, const Tile& b) { return a.used < b.used; });
        texture = oldest->texture;
        // Only the record goes: the texture is reused with its size and blend mode, and the record
        // added below takes it over. Tiles already found this frame carry the current frame
        // number, so older ones go first.
        tiles_.erase(oldest);
      } else {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kTileSize, kTileSize);
        if (!texture) {
          // Tiles painted before the failure stay for later frames; only the render target has to
          // be put back.
          if (switched) SDL_SetRenderTarget(renderer_, previous);
          return false;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      }
      SDL_SetRenderTarget(renderer_, texture);
      switched = true;
      Paint(painter, ctx, ground, background, ix, iy);
      tiles_.push_back({ix, iy, texture, frame_});
      ++painted_;
    }
  if (switched) SDL_SetRenderTarget(renderer_, previous);
  return true;
}

void GroundCache::Copy(Painter& painter) {
  for (int iy = iy0_; iy <= iy1_; ++iy)
    for (int ix = ix0_; ix <= ix1_; ++ix) {
      const Tile* t = Find(ix, iy);
      if (!t) continue;
      // The tile's top edge is at ground y (iy + 1) * size, a whole screen pixel.
      painter.CopyTexture(
          t->texture,
          Vec2{static_cast<float>(offsetX_ + ix * kTileSize), static_cast<float>(offsetY_ + (iy + 1) * kTileSize)},
          kTileSize, kTileSize, Color{1, 1, 1, 1});
    }
}

}  // namespace eng
