#include "engine/render/TextureCache.h"

#include <SDL.h>

namespace eng {

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (Slot& s : slots_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  slots_.clear();
}

SDL_Texture* TextureCache::Get(Sprite sprite) {
  if (!sprite || !renderer_) return nullptr;
  const auto id = static_cast<std::size_t>(sprite.id());
  if (id >= slots_.size()) slots_.resize(id + 1);
  Slot& slot = slots_[id];
  const std::uint32_t version = Sprites::Version(sprite);
  if (slot.version == version) return slot.texture;
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  slot.texture = nullptr;
  slot.version = version;
  const std::vector<std::uint8_t>& px = Sprites::Pixels(sprite);
  const int w = sprite.width(), h = sprite.height();
  if (w <= 0 || h <= 0 || px.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return nullptr;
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
