#pragma once
// PNG files and renderer read-back, for screenshots and golden-image tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

// RGBA, 4 bytes per pixel, rows from the top.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

namespace ImageIO {
bool LoadPng(const std::string& path, PixelImage& out);
bool SavePng(const std::string& path, const PixelImage& image);
// The renderer's whole output.
bool ReadRenderer(SDL_Renderer* renderer, PixelImage& out);
}  // namespace ImageIO

// An off-screen picture drawn by SDL's software renderer: no window and no
// video driver needed, and the same bytes on every machine with these
// libraries, which is what screenshots and golden images want.
class SoftwareTarget {
 public:
  static std::unique_ptr<SoftwareTarget> Create(int width, int height);
  ~SoftwareTarget();
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool Read(PixelImage& out) const;
  bool SavePng(const std::string& path) const;

 private:
  SoftwareTarget() = default;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace eng
