/*
 * Turns a stack of shapes into a picture by sampling their signed distances at the centre of a
 * pixel, inside a generator that runs later, when pixels are asked for. The generator owns its
 * layers because it outlives the call. The outline goes down first and the layers follow in list
 * order, so a later one covers an earlier one.
 */
#include "Art/IconPainter.h"

#include "Art/PicturesAhead.h"

namespace game::icons {

void Paint(const std::string& name, std::vector<Layer> layers, int size, float outline) {
  art::RegisterMadeAhead(name, size, size, [layers = std::move(layers), outline, size](int x, int y) {
    const float px = 1.0f / static_cast<float>(size);
    // Row 0 is the top of the sprite while y points up in shape space, hence the flip.
    const eng::Vec2 p{(static_cast<float>(x) + 0.5f) * px, 1.0f - (static_cast<float>(y) + 0.5f) * px};
    eng::Color out{0, 0, 0, 0};
    auto blend = [&](eng::Color c, float cover) {
      const float a = c.a * cover;
      out.r = c.r * a + out.r * (1 - a);
      out.g = c.g * a + out.g * (1 - a);
      out.b = c.b * a + out.b * (1 - a);
      out.a = a + out.a * (1 - a);
    };
    // Each layer's distance is worked out once, for the outline and the fill.
    constexpr std::size_t kKept = 16;
    float distance[kKept];
    const std::size_t kept = std::min(layers.size(), kKept);
    for (std::size_t i = 0; i < kept; ++i) distance[i] = layers[i].shape(p);
    auto at = [&](std::size_t i) { return i < kept ? distance[i] : layers[i].shape(p); };
    if (outline > 0) {
      float d = 1e9f;
      for (std::size_t i = 0; i < layers.size(); ++i) d = std::min(d, at(i));
      // The smallest distance is that of all layers merged, so inner shapes get no outline of
      // their own.
      blend(eng::Color::Rgb(25, 25, 35), std::clamp(0.5f - (d - outline) / px, 0.0f, 1.0f));
    }
    for (std::size_t i = 0; i < layers.size(); ++i) blend(layers[i].color, std::clamp(0.5f - at(i) / px, 0.0f, 1.0f));
    // Straight alpha for the sprite.
    if (out.a > 0) {
      out.r /= out.a;
      out.g /= out.a;
      out.b /= out.a;
    }
    return out;
  });
}

}  // namespace game::icons
