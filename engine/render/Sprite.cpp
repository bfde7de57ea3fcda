/*
 * Keeps one process-wide registry of pictures and hands out indices into it as Sprite values.
 * Registering or loading records where a picture comes from; decoding a file or running a
 * generator waits until the size or pixels are asked for. Names map to ids, and registering a name
 * again replaces the entry in place, so handles already given out show the new picture. The
 * version number tells texture holders that this has happened.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace eng {

namespace {

// A picture comes from generator, from file or from pixels handed in. The two flags record which
// work has been tried, not whether it succeeded.
struct Entry {
  std::string name;
  int width = 0;
  int height = 0;
  Sprites::PixelGenerator generator;  // for generated sprites
  std::string file;                   // for sprites read from content
  std::vector<std::uint8_t> pixels;
  bool pixelsReady = false;
  bool sizeKnown = false;
  bool placeholder = false;
  std::uint32_t version = 1;
};

// entries grows but does not shrink, as a Sprite's id is an index into it.
struct Registry {
  std::vector<Entry> entries;
  std::map<std::string, int, std::less<>> byName;    // registered and found names
  std::map<std::string, bool, std::less<>> missing;  // looked up and absent; true once logged
  int placeholder = -1;
};

Registry& Reg() {
  static Registry r;
  return r;
}

// Rounds half away from zero as lround does, without its call: for 0..255
// the sum is exact in double. A NaN comes out 0, as from lround.
std::uint8_t Byte(float v) {
  const float x = Clamp01(v) * 255.0f;
  return x >= 0 ? static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(x) + 0.5)) : 0;
}

// Decodes a PNG to tightly packed RGBA bytes. On false, w, h and pixels are left as they were.
bool ReadPng(const std::string& file, int& w, int& h, std::vector<std::uint8_t>* pixels) {
  // A static initialiser runs once per process, so the PNG loader is set up by the first read.
  static const bool initialised = (IMG_Init(IMG_INIT_PNG), true);
  (void)initialised;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return false;
  w = rgba->w;
  h = rgba->h;
  if (pixels) {
    pixels->resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
      // SDL may pad each row, so the source steps by pitch while the destination steps by w * 4.
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
      std::copy(row, row + static_cast<std::ptrdiff_t>(w) * 4,
                pixels->begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
    }
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  return true;
}

// Gives nullptr for the empty sprite. The pointer lasts until the next new entry, which may move
// the vector's storage.
Entry* Get(Sprite s) {
  Registry& r = Reg();
  if (s.id() < 0 || s.id() >= static_cast<int>(r.entries.size())) return nullptr;
  return &r.entries[static_cast<std::size_t>(s.id())];
}

// Learning a file's size means decoding it, so its pixels are kept from the same read.
void EnsureSize(Entry& e) {
  if (e.sizeKnown) return;
  // Set before reading, so a broken file is logged once and stays 0 x 0 instead of being read on
  // every call.
  e.sizeKnown = true;
  if (!e.file.empty()) {
    if (!ReadPng(e.file, e.width, e.height, &e.pixels)) {
      Log::Error("Unreadable sprite file: " + e.file);
      e.width = e.height = 0;
      e.pixels.clear();
    }
    e.pixelsReady = true;
  }
}

// The size must be settled first, since it sets the buffer length; for a file that step has
// already delivered the pixels.
void EnsurePixels(Entry& e) {
  EnsureSize(e);
  if (e.pixelsReady) return;
  e.pixelsReady = true;
  if (!e.generator) return;
  e.pixels.resize(static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4);
  std::size_t i = 0;
  for (int y = 0; y < e.height; ++y)
    for (int x = 0; x < e.width; ++x) {
      const Color c = e.generator(x, y);
      e.pixels[i++] = Byte(c.r);
      e.pixels[i++] = Byte(c.g);
      e.pixels[i++] = Byte(c.b);
      e.pixels[i++] = Byte(c.a);
    }
}

// Adds an entry, or replaces the one of the same name under its old id.
int AddEntry(Entry e) {
  Registry& r = Reg();
  auto it = r.byName.find(e.name);
  if (it != r.byName.end()) {
    Entry& old = r.entries[static_cast<std::size_t>(it->second)];
    // Counting on from the old version is what makes a replaced picture differ from the one a
    // texture was made of.
    e.version = old.version + 1;
    old = std::move(e);
    return it->second;
  }
  // The name exists now, so an earlier failed lookup must not linger.
  r.missing.erase(e.name);
  const int id = static_cast<int>(r.entries.size());
  r.byName.emplace(e.name, id);
  r.entries.push_back(std::move(e));
  return id;
}

}  // namespace

const std::string& Sprite::name() const { return Sprites::Name(*this); }
int Sprite::width() const { return Sprites::Width(*this); }
int Sprite::height() const { return Sprites::Height(*this); }
bool Sprite::isPlaceholder() const { return Sprites::IsPlaceholder(*this); }

// Registered names win over files, and both outcomes of a file search are remembered, so a path is
// searched for once.
Sprite Sprites::Load(std::string_view path) {
  Registry& r = Reg();
  if (auto it = r.byName.find(path); it != r.byName.end()) return Sprite(it->second);
  if (r.missing.find(path) != r.missing.end()) return {};
  const std::optional<std::string> file = Resources::Find(path, {".png"});
  if (!file) {
    r.missing.emplace(std::string(path), false);
    return {};
  }
  Entry e;
  e.name = std::string(path);
  e.file = *file;
  return Sprite(AddEntry(std::move(e)));
}

Sprite Sprites::LoadOrPlaceholder(std::string_view path) {
  if (Sprite s = Load(path)) return s;
  Registry& r = Reg();
  auto it = r.missing.find(path);
  // Load has just left a record for the absent path. Its flag is false until the first complaint,
  // which keeps the log to one line per path.
  if (it != r.missing.end() && !it->second) {
    it->second = true;
    Log::Error("Missing sprite: " + std::string(path));
  }
  return Placeholder();
}

Sprite Sprites::Register(std::string name, int width, int height, PixelGenerator generator) {
  Entry e;
  e.name = std::move(name);
  e.width = std::max(0, width);
  e.height = std::max(0, height);
  e.generator = std::move(generator);
  e.sizeKnown = true;
  return Sprite(AddEntry(std::move(e)));
}

// Takes RGBA bytes that must number width * height * 4, so 16 for a 2 x 2 picture. Any other count
// is logged and replaced by transparent black of the right length, so readers can rely on the
// size.
Sprite Sprites::RegisterPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
  Entry e;
  e.name = std::move(name);
  e.width = std::max(0, width);
  e.height = std::max(0, height);
  e.sizeKnown = true;
  e.pixelsReady = true;
  e.pixels = std::move(rgba);
  if (e.pixels.size() != static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4) {
    Log::Error("Sprite pixels do not match its size: " + e.name);
    e.pixels.assign(static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4, 0);
  }
  return Sprite(AddEntry(std::move(e)));
}

Sprite Sprites::Placeholder() {
  Registry& r = Reg();
  if (r.placeholder >= 0) return Sprite(r.placeholder);
  Entry e;
  e.name = "<missing sprite>";
  e.width = e.height = 16;
  e.sizeKnown = true;
  e.placeholder = true;
  // Squares of 4 pixels: (5, 2) gives 1 + 0, odd and black; (5, 6) gives 1 + 1, even and magenta.
  e.generator = [](int x, int y) { return ((x / 4 + y / 4) % 2 == 0) ? Color(1, 0, 1, 1) : Color(0, 0, 0, 1); };
  r.placeholder = AddEntry(std::move(e));
  return Sprite(r.placeholder);
}

const std::string& Sprites::Name(Sprite s) {
  static const std::string kNone;
  const Entry* e = Get(s);
  return e ? e->name : kNone;
}

int Sprites::Width(Sprite s) {
  Entry* e = Get(s);
  if (!e) return 0;
  EnsureSize(*e);
  return e->width;
}

int Sprites::Height(Sprite s) {
  Entry* e = Get(s);
  if (!e) return 0;
  EnsureSize(*e);
  return e->height;
}

const std::vector<std::uint8_t>& Sprites::Pixels(Sprite s) {
  static const std::vector<std::uint8_t> kNone;
  Entry* e = Get(s);
  if (!e) return kNone;
  EnsurePixels(*e);
  return e->pixels;
}

// Entries start at version 1, so 0 stands for no entry.
std::uint32_t Sprites::Version(Sprite s) {
  const Entry* e = Get(s);
  return e ? e->version : 0;
}

bool Sprites::IsPlaceholder(Sprite s) {
  const Entry* e = Get(s);
  return e && e->placeholder;
}

void Sprites::ResetForTests() {
  // Ids handed out stay valid (entries are kept); only names are forgotten.
  Registry& r = Reg();
  // A name registered after this gets a new id, while old handles go on reading their old entries.
  r.byName.clear();
  r.missing.clear();
  r.placeholder = -1;
}

}  // namespace eng
