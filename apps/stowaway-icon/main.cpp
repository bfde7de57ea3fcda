// Draws the game's desktop icon (the impostor in its red suit on a night-sky
// tile) with the game's own art code, as PNG files of the given sizes:
//
//   stowaway-icon DIR SIZE...   writes DIR/SIZE.png for each size
//
// The build runs it, so the installed icons are always the game's current art.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Art/ArtShapes.h"
#include "Art/IconPainter.h"
#include "Art/SkinArt.h"
#include "Level/CrewPalette.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Sprite.h"

namespace {

using game::art::Layer;
using game::art::Vec2;

// The bean, shrunk by `k` about the tile's centre, so the tile's edge shows around it.
std::vector<Layer> IconLayers() {
  std::vector<Layer> layers;
  layers.push_back({[](Vec2 p) {
                      return game::icons::RoundBox(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.12f);
                    },
                    eng::Color::Rgb(24, 30, 58)});
  layers.push_back({[](Vec2 p) {
                      return game::icons::Circle(p, {0.78f, 0.8f}, 0.025f);
                    },
                    eng::Color::Rgb(230, 230, 255)});
  layers.push_back({[](Vec2 p) {
                      return game::icons::Circle(p, {0.2f, 0.26f}, 0.018f);
                    },
                    eng::Color::Rgb(200, 210, 255)});
  const float k = 0.78f;  // captured by value: clang finds a captured constexpr needless
  const Vec2 c{0.5f, 0.47f};
  for (Layer l : game::art::SuitedBeanLayers(game::ImpostorRed(), 0)) {
    layers.push_back({[shape = l.shape, c, k](Vec2 p) { return shape(c + (p - c) * (1.0f / k)) * k; }, l.color});
  }
  return layers;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Usage: stowaway-icon DIR SIZE...\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 8 || size > 1024) {
      std::fprintf(stderr, "stowaway-icon: %s is not a size from 8 to 1024\n", argv[i]);
      return 2;
    }
    const std::string name = "AppIcon" + std::to_string(size);
    game::icons::Paint(name, IconLayers(), size, 0.02f);
    const eng::Sprite sprite = eng::Sprites::Load(name);
    eng::PixelImage image{size, size, eng::Sprites::Pixels(sprite)};
    const std::string file = (dir / (std::to_string(size) + ".png")).string();
    if (image.rgba.size() != static_cast<std::size_t>(size) * size * 4 || !eng::ImageIO::SavePng(file, image)) {
      std::fprintf(stderr, "stowaway-icon: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
