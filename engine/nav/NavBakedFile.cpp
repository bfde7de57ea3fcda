/*
 * Packs a navigation mesh tile behind a fixed header and hands it back only when that header
 * matches what the caller expects. WriteNavBaked and ReadNavBaked must agree on each offset, so a
 * change to one needs the same change in the other and a new version number. HashBytes and
 * NavInputHash both run through Hasher; feeding it in another order makes existing files mismatch.
 */
#include "engine/nav/NavBakedFile.h"

#include <cstring>

namespace eng {

namespace {

constexpr char kMagic[8] = {'S', 'T', 'W', 'Y', 'N', 'A', 'V', '\n'};
// 40 bytes: magic at 0, version at 8, source hash at 12, input hash at 20, tile hash at 28, tile
// size at 36.
constexpr std::size_t kHeaderSize = 8 + 4 + 8 + 8 + 8 + 4;
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

struct Hasher {
  std::uint64_t h = kFnvOffset;
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kFnvPrime;
  }
  // The bit pattern is hashed, so 0.0 and -0.0 count as different inputs.
  void Float(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Unsigned(bits, 4);
  }
  void Unsigned(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      const unsigned char b = static_cast<unsigned char>(v >> (8 * i));
      Bytes(&b, 1);
    }
  }
  void Point(Vec3 v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
};

// Shifting puts the low byte first on any machine: 0x0102 in 2 bytes becomes 02 01.
void Put(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(static_cast<unsigned char>(v >> (8 * i))));
}

std::uint64_t Get(std::string_view in, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  // Without the unsigned char cast a byte from 0x80 up could sign-extend and set all the higher
  // bits. The caller must have checked that the range lies inside the file.
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

std::string_view Refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return {};
}

}  // namespace

std::uint64_t HashBytes(std::string_view bytes) {
  Hasher h;
  h.Bytes(bytes.data(), bytes.size());
  return h.h;
}

std::uint64_t NavInputHash(const std::vector<NavPolygon>& floors, const std::vector<NavObstacle>& obstacles,
                           const NavBuildSettings& settings) {
  Hasher h;
  for (float v :
       {settings.agentRadius, settings.agentHeight, settings.agentMaxClimb, settings.cellSize, settings.cellHeight})
    h.Float(v);
  // Counts between the lists, so points cannot move from one outline to the next unnoticed.
  h.Unsigned(floors.size(), 8);
  for (const NavPolygon& poly : floors) {
    h.Unsigned(poly.size(), 8);
    for (const Vec3& p : poly) h.Point(p);
  }
  h.Unsigned(obstacles.size(), 8);
  for (const NavObstacle& o : obstacles) {
    h.Point(o.center);
    h.Point(o.size);
    h.Float(o.yawDegrees);
  }
  return h.h;
}

std::string WriteNavBaked(std::string_view tile, NavBakedKey key) {
  std::string out(kMagic, sizeof kMagic);
  Put(out, kNavBakedVersion, 4);
  Put(out, key.source, 8);
  Put(out, key.input, 8);
  Put(out, HashBytes(tile), 8);
  Put(out, tile.size(), 4);
  out.append(tile);
  return out;
}

// The length check comes first, as the reads after it rely on a full header. The result is a view
// into `file`, whose bytes must outlive it.
std::string_view ReadNavBaked(std::string_view file, NavBakedKey key, std::string* why) {
  if (file.size() < kHeaderSize) return Refuse(why, "it is cut short");
  if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return Refuse(why, "it is not a baked mesh");
  if (Get(file, 8, 4) != kNavBakedVersion) return Refuse(why, "it was baked by another version of the game");
  if (Get(file, 12, 8) != key.source) return Refuse(why, "it was baked from another version of the level");
  if (Get(file, 20, 8) != key.input) return Refuse(why, "it was baked from other floors, walls or settings");
  const std::uint64_t size = Get(file, 36, 4);
  if (file.size() - kHeaderSize < size) return Refuse(why, "it is cut short");
  if (file.size() - kHeaderSize > size) return Refuse(why, "it has bytes past its mesh");
  const std::string_view tile = file.substr(kHeaderSize);
  if (HashBytes(tile) != Get(file, 28, 8)) return Refuse(why, "its mesh is damaged");
  return tile;
}

}  // namespace eng
