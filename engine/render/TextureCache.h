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
  // The sprite's picture with `rgba` (bytes) multiplied into every pixel, as
  // the software renderer tints a copy: a picture copied in the same few
  // colours every frame (the arrows at the edge of play) is then a plain
  // blended copy instead of SDL's slow per-pixel tinting. A few dozen are
  // kept; the oldest goes first.
  SDL_Texture* GetTinted(Sprite sprite, const std::uint8_t (&rgba)[4]);
  void Clear();
  // Textures made so far (a sprite's picture uploaded).
  std::uint64_t made() const { return made_; }

 private:
  struct Slot {
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
  };
  struct Tinted {
    int id = 0;
    std::uint32_t version = 0;
    std::uint32_t rgba = 0;
    SDL_Texture* texture = nullptr;
  };
  SDL_Texture* Make(Sprite sprite, const std::uint8_t (&rgba)[4]);
  SDL_Renderer* renderer_;
  std::vector<Slot> slots_;
  std::vector<Tinted> tinted_;  // oldest first
  std::uint64_t made_ = 0;
};

}  // namespace eng
