#pragma once
// Rasterised lines of text for one renderer. A line is drawn once, in white,
// and tinted when drawn, so a text whose string, size and weight stay the same
// is never rasterised again however its colour changes. Lines unused for a
// few seconds are dropped.
#include <cstdint>
#include <memory>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class TextCache {
 public:
  struct Line {
    SDL_Texture* texture = nullptr;  // nullptr for an empty line
    int width = 0;
    int height = 0;
  };

  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of one line; rasterised on the first request.
  const Line& Get(std::string_view text, int size, bool bold);
  // Once per drawn frame: ages the entries and drops the stale ones.
  void EndFrame();
  void Clear();

  std::uint64_t rasterizations() const { return rasterizations_; }
  std::size_t entries() const;

 private:
  struct Impl;
  SDL_Renderer* renderer_;
  std::unique_ptr<Impl> impl_;
  std::uint64_t rasterizations_ = 0;
};

}  // namespace eng
