#include "Art/PicturesAhead.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace game::art {
namespace {

struct Record {
  eng::Sprites::PixelGenerator generator;
  eng::Sprite sprite;
  std::uint32_t version = 0;
  int width = 0, height = 0;
  int rowsMade = 0;
  bool madeByRegistry = false;  // drawn before it was made ahead
  bool handedOver = false;
  std::vector<std::uint8_t> rgba;
};

std::map<std::string, std::shared_ptr<Record>, std::less<>>& Records() {
  static std::map<std::string, std::shared_ptr<Record>, std::less<>> records;
  return records;
}

// The registry's rounding of a channel: half away from zero, in double.
std::uint8_t Byte(float v) {
  const float x = eng::Clamp01(v) * 255.0f;
  return x >= 0 ? static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(x) + 0.5)) : 0;
}

}  // namespace

eng::Sprite RegisterMadeAhead(std::string name, int width, int height, eng::Sprites::PixelGenerator generator) {
  auto record = std::make_shared<Record>();
  record->generator = std::move(generator);
  record->width = std::max(0, width);
  record->height = std::max(0, height);
  // The registry's own generator notes that it ran, so rows made ahead are not handed over on top.
  std::weak_ptr<Record> weak = record;
  record->sprite = eng::Sprites::Register(name, width, height, [weak](int x, int y) {
    const std::shared_ptr<Record> r = weak.lock();
    if (!r) return eng::Color{0, 0, 0, 0};
    r->madeByRegistry = true;
    r->rgba.clear();
    return r->generator(x, y);
  });
  record->version = eng::Sprites::Version(record->sprite);
  Records()[std::move(name)] = record;
  return record->sprite;
}

bool MakeAhead(const std::string& name, int pixels) {
  auto it = Records().find(name);
  if (it == Records().end()) return true;
  Record& r = *it->second;
  // Registered again by another (or forgotten), or made already: nothing to do.
  if (r.madeByRegistry || r.handedOver || !(eng::Sprites::Load(name) == r.sprite) ||
      eng::Sprites::Version(r.sprite) != r.version)
    return true;
  if (r.rgba.empty()) r.rgba.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4);
  const int rows = std::max(1, pixels / std::max(1, r.width));
  const int end = std::min(r.height, r.rowsMade + rows);
  std::size_t i = static_cast<std::size_t>(r.rowsMade) * static_cast<std::size_t>(r.width) * 4;
  for (int y = r.rowsMade; y < end; ++y)
    for (int x = 0; x < r.width; ++x) {
      const eng::Color c = r.generator(x, y);
      r.rgba[i++] = Byte(c.r);
      r.rgba[i++] = Byte(c.g);
      r.rgba[i++] = Byte(c.b);
      r.rgba[i++] = Byte(c.a);
    }
  r.rowsMade = end;
  if (r.rowsMade < r.height) return false;
  r.handedOver = true;
  // The registry keeps the same sprite (its id) with these pixels.
  eng::Sprites::RegisterPixels(name, r.width, r.height, std::move(r.rgba));
  r.rgba = {};
  r.generator = nullptr;
  return true;
}

}  // namespace game::art
