#pragma once
// Where the window was and how large, kept between runs in a small file of
// the data directory ("window.json", apart from the save): the window opens
// again where the player left it. A missing or unreadable file, or a place
// no display shows any more, gives the default placement (logged when the
// file was unreadable), never a window off screen.
#include <optional>
#include <string>

namespace eng {

struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool fullscreen = false;

  static constexpr const char* kFileName = "window.json";
  static constexpr int kMinSide = 200;
  static constexpr int kMaxSide = 16384;

  // The placement saved in `dataDir`, if any and sane.
  static std::optional<WindowPlacement> Load(const std::string& dataDir);
  // Writes it (to a temporary name, then renamed into place); false on failure.
  bool Save(const std::string& dataDir) const;
  // Text form, and its reading (nullopt when not a sane placement).
  std::string ToJson() const;
  static std::optional<WindowPlacement> FromJson(const std::string& text);
};

}  // namespace eng
