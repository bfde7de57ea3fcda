/*
 * Finds the font files, opens them with SDL_ttf on demand, and measures and wraps text with them.
 * A measurement goes from Measure's table of remembered sizes to MeasureUncached and on to
 * FontStore::Get, which opens one font per size and weight from the file FilePath names. Where no
 * font opens, sizes are estimated, so layout still gets numbers. The caches are process-wide
 * statics without locks, so the calls belong on one thread.
 */
#include "engine/render/Fonts.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/internal/FontStore.h"

namespace eng {

namespace Fonts {

namespace {

std::string FontconfigMatch(bool bold) {
#ifdef __EMSCRIPTEN__
  // The browser build has only the fonts its content ships.
  (void)bold;
  return {};
#else
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
  std::string path;
  if (pattern) {
    // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* file = nullptr;
      // The string belongs to the match, so it is copied before the match is destroyed.
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        path = reinterpret_cast<const char*>(file);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return path;
#endif
}

std::string FindFontFile(bool bold) {
  const char* name = bold ? "Fonts/DejaVuSans-Bold" : "Fonts/DejaVuSans";
  if (!Resources::Root().empty())
    if (auto shipped = Resources::Find(name, {".ttf"})) return *shipped;
  std::string matched = FontconfigMatch(bold);
  if (!matched.empty()) Log::Info("The content has no " + std::string(name) + ".ttf; using " + matched);
  return matched;
}

}  // namespace

const std::string& FilePath(bool bold) {
  // The first call looks up both weights, whichever one was asked for.
  static const std::string regular = FindFontFile(false);
  static const std::string boldFile = FindFontFile(true);
  return bold ? boldFile : regular;
}

}  // namespace Fonts

namespace FontStore {

namespace {
// Open fonts by size and weight. A null entry records a font that could not be opened.
struct Store {
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  bool initFailed = false;
  bool missingLogged[2] = {false, false};
  ~Store() {
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [key, font] : fonts)
      if (font) TTF_CloseFont(font);
    fonts.clear();
    if (TTF_WasInit()) TTF_Quit();
  }
};
Store& Fonts() {
  static Store s;
  return s;
}
}  // namespace

TTF_Font* Get(int size, bool bold) {
  Store& s = Fonts();
  // Clamped before the key is made, so sizes 0 and 1 share one entry, as do 600 and 512.
  size = std::clamp(size, 1, 512);
  const auto key = std::make_pair(size, bold);
  // Returns remembered failures too: a null font is not tried again.
  if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
  if (s.initFailed) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    s.initFailed = true;
    Log::Error(std::string("Text rendering unavailable: ") + TTF_GetError());
    return nullptr;
  }
  const std::string& file = eng::Fonts::FilePath(bold);
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
  // Every new size tries the file again, but the error is logged once per weight.
  if (!font && !s.missingLogged[bold ? 1 : 0]) {
    s.missingLogged[bold ? 1 : 0] = true;
    Log::Error(std::string("Font missing: ") + (file.empty() ? (bold ? "DejaVu Sans Bold" : "DejaVu Sans") : file));
  }
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  s.fonts.emplace(key, font);
  return font;
}

}  // namespace FontStore

namespace Fonts {

namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "é" is C3 A9, and only C3
// counts, giving 1.
int CodePoints(std::string_view s) {
  int n = 0;
  for (char ch : s)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  return n;
}

// TTF wants terminated strings; one reused buffer avoids an allocation per call.
const char* Terminated(std::string_view s) {
  // The returned pointer holds only until the next call, which overwrites the buffer.
  static std::string buffer;
  buffer.assign(s.data(), s.size());
  return buffer.c_str();
}

// Measuring a line shapes it afresh (HarfBuzz) each time; layouts ask for the
// same few lines over and over, so the sizes are remembered by line, size and
// weight. The fonts never change within a process, so nothing goes stale; the
// table is emptied when it grows past kMeasuredKept, which only a game showing
// thousands of different lines would reach.
struct MeasuredKey {
  std::string line;
  int size;
  bool bold;
};
// A key that borrows its text, so that a lookup allocates no string; only a newly stored line is
// copied.
struct MeasuredProbe {
  std::string_view line;
  int size;
  bool bold;
};
struct MeasuredHash {
  using is_transparent = void;
  std::size_t operator()(const MeasuredProbe& k) const {
    return std::hash<std::string_view>{}(k.line) ^ (static_cast<std::size_t>(k.size) * 2654435761u) ^
           (k.bold ? 0x9e3779b9u : 0u);
  }
  // Goes through the probe's hash: a key and a probe that compare equal must hash alike, or find
  // would miss stored lines.
  std::size_t operator()(const MeasuredKey& k) const { return (*this)(MeasuredProbe{k.line, k.size, k.bold}); }
};
struct MeasuredEqual {
  using is_transparent = void;
  static MeasuredProbe Probe(const MeasuredKey& k) { return {k.line, k.size, k.bold}; }
  static MeasuredProbe Probe(const MeasuredProbe& k) { return k; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    const MeasuredProbe x = Probe(a), y = Probe(b);
    return x.size == y.size && x.bold == y.bold && x.line == y.line;
  }
};
constexpr std::size_t kMeasuredKept = 4096;
std::unordered_map<MeasuredKey, Vec2, MeasuredHash, MeasuredEqual>& Measured() {
  static std::unordered_map<MeasuredKey, Vec2, MeasuredHash, MeasuredEqual> table;
  return table;
}

}  // namespace

Vec2 Measure(std::string_view line, int size, bool bold) {
  auto& table = Measured();
  if (auto it = table.find(MeasuredProbe{line, size, bold}); it != table.end()) return it->second;
  const Vec2 m = MeasureUncached(line, size, bold);
  if (table.size() >= kMeasuredKept) table.clear();
  table.emplace(MeasuredKey{std::string(line), size, bold}, m);
  return m;
}

std::size_t MeasuredLines() { return Measured().size(); }

Vec2 MeasureUncached(std::string_view line, int size, bool bold) {
  if (TTF_Font* font = FontStore::Get(size, bold)) {
    int w = 0, h = 0;
    // An empty line has no width but keeps the font's height, so blank lines still take up room.
    if (line.empty()) return {0, static_cast<float>(TTF_FontHeight(font))};
    if (TTF_SizeUTF8(font, Terminated(line), &w, &h) == 0) return {static_cast<float>(w), static_cast<float>(h)};
  }
  // Also reached when shaping fails. Four characters at size 20 give 0.55 * 20 * 4 = 44 wide and
  // 1.17 * 20 = 23.4 high.
  const float s = static_cast<float>(std::max(size, 1));
  return {0.55f * s * static_cast<float>(CodePoints(line)), 1.17f * s};
}

float LineHeight(int size, bool bold) {
  if (TTF_Font* font = FontStore::Get(size, bold)) return static_cast<float>(TTF_FontLineSkip(font));
  return 1.17f * static_cast<float>(std::max(size, 1));
}

// Each newline ends a paragraph, even an empty one: "a\n" gives "a" and "", and empty text gives
// one empty line.
void Wrap(std::string_view text, int size, bool bold, float maxWidth, std::vector<std::string>& lines) {
  lines.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    // A paragraph that fits is kept as it is, spaces included; one that is wrapped loses leading
    // and trailing spaces, and runs of spaces between words shrink to one.
    if (maxWidth <= 0 || Measure(para, size, bold).x <= maxWidth) {
      lines.emplace_back(para);
    } else {
      std::string current;
      std::size_t i = 0;
      while (i < para.size()) {
        while (i < para.size() && para[i] == ' ') ++i;
        if (i >= para.size()) break;
        std::size_t j = para.find(' ', i);
        if (j == std::string_view::npos) j = para.size();
        const std::string_view word = para.substr(i, j - i);
        // The first word of a line is taken unmeasured, so an overlong word gets a line of its own
        // and the loop still moves on.
        if (current.empty()) {
          current.assign(word);
        } else {
          std::string candidate = current + " ";
          candidate.append(word);
          // Measures the whole joined line, since the width of shaped text need not be the sum of
          // its words.
          if (Measure(candidate, size, bold).x <= maxWidth) {
            current = std::move(candidate);
          } else {
            lines.push_back(std::move(current));
            current.assign(word);
          }
        }
        i = j;
      }
      // Puts out the last line; a too wide paragraph of spaces alone comes out as one empty line.
      lines.push_back(std::move(current));
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

}  // namespace Fonts

}  // namespace eng
