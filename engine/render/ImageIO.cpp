/*
 * Moves RGBA pixels between PNG files, SDL surfaces, renderers and PixelImage. Loading and
 * SoftwareTarget::Read share CopyRows, which converts to one byte order and packs the rows, while
 * saving lends the image's own bytes to SDL without a copy. SoftwareTarget owns a surface and the
 * renderer that draws into it, and reads back from the surface, not through the renderer.
 */
#include "engine/render/ImageIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace eng {

namespace {
void EnsureImageLib() {
  static bool done = false;
  if (!done) {
    done = true;
    IMG_Init(IMG_INIT_PNG);
  }
}

// Nothing is written to `out` until the conversion has succeeded, so a failed LoadPng or Read
// leaves the caller's image as it was.
bool CopyRows(SDL_Surface* s, PixelImage& out) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < out.height; ++y) {
    // A surface row may be padded, so rows are stepped by pitch but copied as width * 4 bytes: 12
    // for a width of 3.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::copy(row, row + static_cast<std::ptrdiff_t>(out.width) * 4,
              out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * out.width * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}
}  // namespace

namespace ImageIO {

bool LoadPng(const std::string& path, PixelImage& out) {
  EnsureImageLib();
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return false;
  const bool ok = CopyRows(s, out);
  SDL_FreeSurface(s);
  return ok;
}

bool SavePng(const std::string& path, const PixelImage& image) {
  EnsureImageLib();
  if (image.width <= 0 || image.height <= 0) return false;
  // The surface borrows the vector's memory, which must hold width * height * 4 bytes; freeing the
  // surface leaves those bytes alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("Cannot write " + path + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

bool ReadRenderer(SDL_Renderer* renderer, PixelImage& out) {
  if (!renderer) return false;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // Read the whole output, whatever logical size is set.
  SDL_Rect all{0, 0, w, h};
  SDL_RenderSetViewport(renderer, nullptr);
  return SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
}

}  // namespace ImageIO

std::unique_ptr<SoftwareTarget> SoftwareTarget::Create(int width, int height) {
  std::unique_ptr<SoftwareTarget> t(new SoftwareTarget());
  t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!t->surface_) {
    Log::Error(std::string("Cannot make an off-screen picture: ") + SDL_GetError());
    return nullptr;
  }
  t->renderer_ = SDL_CreateSoftwareRenderer(t->surface_);
  if (!t->renderer_) {
    Log::Error(std::string("Cannot make the software renderer: ") + SDL_GetError());
    // Returning here destroys `t`, whose destructor frees the surface already made.
    return nullptr;
  }
  t->width_ = width;
  t->height_ = height;
  return t;
}

SoftwareTarget::~SoftwareTarget() {
  // The renderer draws into the surface, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool SoftwareTarget::Read(PixelImage& out) const { return surface_ && CopyRows(surface_, out); }

bool SoftwareTarget::SavePng(const std::string& path) const {
  PixelImage img;
  return Read(img) && ImageIO::SavePng(path, img);
}

}  // namespace eng
