#pragma once
// Sprites: pictures the game finds by resource path. A sprite is either
// registered in code under a name (its pixels made on first use) or read from
// "<path>.png" under the content root. A Sprite value is a small handle into
// the process's sprite registry; the empty Sprite means "no picture".
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Sprite {
 public:
  Sprite() = default;
  explicit operator bool() const { return id_ >= 0; }
  int id() const { return id_; }
  const std::string& name() const;
  // Size in pixels (0 x 0 for the empty sprite or an unreadable file).
  int width() const;
  int height() const;
  Vec2 size() const { return {static_cast<float>(width()), static_cast<float>(height())}; }
  bool isPlaceholder() const;
  friend bool operator==(const Sprite&, const Sprite&) = default;

 private:
  friend class Sprites;
  explicit Sprite(int id) : id_(id) {}
  int id_ = -1;
};

// The registry. Pixels are RGBA, 4 bytes each, rows from the top.
class Sprites {
 public:
  // x and y count pixels from the top-left corner.
  using PixelGenerator = std::function<Color(int x, int y)>;

  // A registered sprite of that name, else "<path>.png" under the content
  // root; the empty Sprite when neither exists.
  static Sprite Load(std::string_view path);
  // As Load, but a missing sprite gives the placeholder, with one log line
  // per path.
  static Sprite LoadOrPlaceholder(std::string_view path);
  // Registers (or replaces) a generated sprite; the generator runs when the
  // pixels are first needed, so headless runs never pay for it.
  static Sprite Register(std::string name, int width, int height, PixelGenerator generator);
  static Sprite RegisterPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
  // A magenta and black checkerboard that no game picture looks like.
  static Sprite Placeholder();

  static const std::string& Name(Sprite s);
  static int Width(Sprite s);
  static int Height(Sprite s);
  // The pixels (made or read on first call); empty when unreadable.
  static const std::vector<std::uint8_t>& Pixels(Sprite s);
  // Changes each time a name is registered again, so textures can refresh.
  static std::uint32_t Version(Sprite s);
  static bool IsPlaceholder(Sprite s);

  // Forgets generated sprites and cached lookups (tests).
  static void ResetForTests();
};

}  // namespace eng
