#pragma once
// Textures of sprites for one renderer, made on first use and remade when a
// sprite's name is registered again.
#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // nullptr for the empty sprite, an unreadable file or without a renderer.
  SDL_Texture* Get(Sprite sprite);
  void Clear();
  // Textures made so far (a sprite's picture uploaded).
  std::uint64_t made() const { return made_; }

 private:
  struct Slot {
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
  };
  SDL_Renderer* renderer_;
  std::vector<Slot> slots_;
  std::uint64_t made_ = 0;
};

}  // namespace eng
