/*
 * Uploads sprite pixels to SDL textures and keeps them until the sprite's version moves on. Plain
 * textures sit in a table indexed by sprite id, tinted ones in a short list searched by id and
 * colour. Both kinds belong to the cache, so callers must not destroy them.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

namespace eng {

TextureCache::~TextureCache() { Clear(); }

// Also run by the destructor, so it needs the renderer to be alive still.
void TextureCache::Clear() {
  for (Slot& s : slots_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  slots_.clear();
  for (Tinted& t : tinted_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  tinted_.clear();
}

namespace {
constexpr std::size_t kMaxTinted = 48;
}

SDL_Texture* TextureCache::GetTinted(Sprite sprite, const std::uint8_t (&rgba)[4]) {
  if (!sprite || !renderer_) return nullptr;
  // Packs the tint into one number to compare: 255, 128, 0, 255 becomes 0xFF8000FF.
  const std::uint32_t key = (static_cast<std::uint32_t>(rgba[0]) << 24) | (static_cast<std::uint32_t>(rgba[1]) << 16) |
                            (static_cast<std::uint32_t>(rgba[2]) << 8) | rgba[3];
  const std::uint32_t version = Sprites::Version(sprite);
  for (Tinted& t : tinted_)
    if (t.id == sprite.id() && t.rgba == key) {
      // An outdated texture is remade in its own place, so it keeps its age in the list.
      if (t.version == version) return t.texture;
      if (t.texture) SDL_DestroyTexture(t.texture);
      t.version = version;
      t.texture = Make(sprite, rgba);
      return t.texture;
    }
  // Makes room by dropping the front, which was added first, however recently it was used.
  if (tinted_.size() >= kMaxTinted) {
    if (tinted_.front().texture) SDL_DestroyTexture(tinted_.front().texture);
    tinted_.erase(tinted_.begin());
  }
  tinted_.push_back({sprite.id(), version, key, Make(sprite, rgba)});
  return tinted_.back().texture;
}

// Bakes the tint into a copy, leaving the sprite's shared pixels untouched. Gives nullptr when
// there is no picture to copy.
SDL_Texture* TextureCache::Make(Sprite sprite, const std::uint8_t (&rgba)[4]) {
  const std::vector<std::uint8_t>& px = Sprites::Pixels(sprite);
  const int w = sprite.width(), h = sprite.height();
  if (w <= 0 || h <= 0 || px.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  // The same sums SDL's tinted copy does per pixel: channel * tint / 255.
  auto* out = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* from = px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
    std::uint8_t* to = out + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    // i % 4 picks the channel. A value of 200 with tint 128 gives 25600 / 255, cut down to 100.
    for (int i = 0; i < w * 4; ++i) to[i] = static_cast<std::uint8_t>(from[i] * rgba[i % 4] / 255);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  ++made_;
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

SDL_Texture* TextureCache::Get(Sprite sprite) {
  if (!sprite || !renderer_) return nullptr;
  const auto id = static_cast<std::size_t>(sprite.id());
  if (id >= slots_.size()) slots_.resize(id + 1);
  Slot& slot = slots_[id];
  const std::uint32_t version = Sprites::Version(sprite);
  // A new slot has version 0, which no registered sprite starts with, so its first request falls
  // through to the upload.
  if (slot.version == version) return slot.texture;
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  slot.texture = nullptr;
  // Recorded before the upload, so a sprite that fails is not tried again until its name is
  // registered anew.
  slot.version = version;
  const std::vector<std::uint8_t>& px = Sprites::Pixels(sprite);
  const int w = sprite.width(), h = sprite.height();
  if (w <= 0 || h <= 0 || px.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return nullptr;
  // This surface borrows px without copying. The texture gets its own copy, so freeing the surface
  // leaves the sprite's pixels alone.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(px.data()), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  slot.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  ++made_;
  SDL_FreeSurface(surface);
  if (slot.texture) SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
  return slot.texture;
}

}  // namespace eng
