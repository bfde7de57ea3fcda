/*
 * Stores a window's position, size and fullscreen flag as one JSON object and reads it back.
 * Saving goes through a temporary file that is renamed over the real one; loading reads the whole
 * file and leaves every check to FromJson. A caller gets either a placement within the limits or
 * nullopt.
 */
#include "engine/app/WindowPlacement.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

std::string WindowPlacement::ToJson() const {
  nlohmann::ordered_json j;
  j["x"] = x;
  j["y"] = y;
  j["width"] = width;
  j["height"] = height;
  j["fullscreen"] = fullscreen;
  return j.dump();
}

std::optional<WindowPlacement> WindowPlacement::FromJson(const std::string& text) {
  if (json::NestsDeeperThan(text)) return std::nullopt;
  // With exceptions off, malformed text gives a discarded value, which the object check below
  // refuses too.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  WindowPlacement p;
  // The range is checked before narrowing: 4294967496 cast straight to int would become 200 and
  // pass as a width.
  auto integer = [&](const char* key, int& out, int lo, int hi) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
  };
  constexpr int kFar = 1 << 20;
  if (!integer("x", p.x, -kFar, kFar) || !integer("y", p.y, -kFar, kFar) ||
      !integer("width", p.width, kMinSide, kMaxSide) || !integer("height", p.height, kMinSide, kMaxSide))
    return std::nullopt;
  // Optional, unlike the four numbers: a missing or non-boolean value leaves it false.
  if (const auto it = j.find("fullscreen"); it != j.end() && it->is_boolean()) p.fullscreen = it->get<bool>();
  return p;
}

std::optional<WindowPlacement> WindowPlacement::Load(const std::string& dataDir) {
  const fs::path file = fs::path(dataDir) / kFileName;
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // A file that fails to open leaves the text empty, which FromJson refuses, so that case is
  // logged as well.
  text << in.rdbuf();
  auto placement = FromJson(text.str());
  if (!placement)
    Log::Warning("The window's placement in " + file.string() + " is unreadable; the window opens in the middle");
  return placement;
}

bool WindowPlacement::Save(const std::string& dataDir) const {
  const fs::path file = fs::path(dataDir) / kFileName;
  const fs::path temp = fs::path(dataDir) / (std::string(kFileName) + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << ToJson() << "\n";
    // A failed open or write shows up here, before the old file is touched. The block then closes
    // the stream, since Windows will not rename an open file.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (!ec) return true;
  std::error_code ignored;
  fs::remove(temp, ignored);
  return false;
}

}  // namespace eng
