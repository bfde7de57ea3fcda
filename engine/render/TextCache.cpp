/*
 * Turns lines of text into white textures and keeps them by string, size and weight. Get finds or
 * makes a line and stamps it with the current frame; EndFrame advances that frame and now and then
 * destroys lines not asked for lately. Both must run for the ageing to work.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "engine/render/internal/FontStore.h"

namespace eng {

namespace {

// A borrowed form of Key, so that looking up a line already cached copies no string.
struct KeyView {
  std::string_view text;
  int size;
  bool bold;
};

struct Key {
  std::string text;
  int size;
  bool bold;
  operator KeyView() const { return {text, size, bold}; }
};

// Key hashes by way of KeyView, because both forms of one line must land in the same bucket.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(const KeyView& k) const {
    return std::hash<std::string_view>{}(k.text) ^ (static_cast<std::size_t>(k.size) * 1315423911u) ^
           (k.bold ? 0x9e3779b9u : 0u);
  }
  std::size_t operator()(const Key& k) const { return (*this)(KeyView(k)); }
};

struct KeyEq {
  using is_transparent = void;
  static bool Same(const KeyView& a, const KeyView& b) {
    return a.size == b.size && a.bold == b.bold && a.text == b.text;
  }
  bool operator()(const Key& a, const Key& b) const { return Same(a, b); }
  bool operator()(const KeyView& a, const Key& b) const { return Same(a, b); }
  bool operator()(const Key& a, const KeyView& b) const { return Same(a, b); }
};

// Frames an unused line survives; sweeps run every kSweepEvery frames.
constexpr std::uint64_t kKeepFrames = 300;
// A line last used at frame 59 goes at the sweep of frame 360 (301 > 300); one from frame 60 stays
// until 480.
constexpr std::uint64_t kSweepEvery = 120;

}  // namespace

struct TextCache::Impl {
  struct Entry {
    Line line;
    std::uint64_t lastUsed = 0;
  };
  std::unordered_map<Key, Entry, KeyHash, KeyEq> map;
  std::uint64_t frame = 0;
  std::string scratch;
  Line empty;
};

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer), impl_(std::make_unique<Impl>()) {}

// Must run while the renderer still exists, since SDL destroys a renderer's textures along with
// it.
TextCache::~TextCache() { Clear(); }

std::size_t TextCache::entries() const { return impl_->map.size(); }

void TextCache::Clear() {
  for (auto& [key, e] : impl_->map)
    if (e.line.texture) SDL_DestroyTexture(e.line.texture);
  impl_->map.clear();
}

// The reference stays good while other lines are added, but not past the sweep or Clear that
// removes its line.
const TextCache::Line& TextCache::Get(std::string_view text, int size, bool bold) {
  if (text.empty()) return impl_->empty;
  const KeyView view{text, size, bold};
  if (auto it = impl_->map.find(view); it != impl_->map.end()) {
    it->second.lastUsed = impl_->frame;
    return it->second.line;
  }
  Impl::Entry entry;
  entry.lastUsed = impl_->frame;
  if (TTF_Font* font = FontStore::Get(size, bold); font && renderer_) {
    // SDL_ttf needs a terminated string, which a string_view does not promise. Reusing scratch
    // saves an allocation.
    impl_->scratch.assign(text);
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, impl_->scratch.c_str(), SDL_Color{255, 255, 255, 255})) {
      entry.line.texture = SDL_CreateTextureFromSurface(renderer_, s);
      entry.line.width = s->w;
      entry.line.height = s->h;
      if (entry.line.texture) SDL_SetTextureBlendMode(entry.line.texture, SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(s);
    }
    ++rasterizations_;
  }
  // Stored even without a texture, so a failed line is not tried again on each request.
  auto [it, inserted] = impl_->map.emplace(Key{std::string(text), size, bold}, entry);
  return it->second.line;
}

void TextCache::EndFrame() {
  ++impl_->frame;
  if (impl_->frame % kSweepEvery != 0) return;
  for (auto it = impl_->map.begin(); it != impl_->map.end();) {
    if (impl_->frame - it->second.lastUsed > kKeepFrames) {
      if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
      it = impl_->map.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
