// A navigation mesh kept as bytes and loaded back: the same mesh as the one
// built, and any damage to the bytes refused (or at least harmless) instead
// of handed to Detour.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nav/NavBakedFile.h"
#include "engine/nav/NavMesh.h"
#include "nav_fixture.h"

namespace {

using namespace eng;
using nav_test::Rect;

// Two rooms joined by a door gap, a pillar in one: routes that turn corners.
struct Deck {
  // Two rooms 12 m wide, joined by a gap from x = 5 to 7 and z = 8 to 10, so a route between them
  // has to pass the door.
  std::vector<NavPolygon> floors{Rect(0, 0, 12, 8), Rect(5, 8, 7, 10), Rect(0, 10, 12, 20)};
  // The second obstacle is turned by 30 degrees, so yaw takes part in both the mesh and the hash.
  std::vector<NavObstacle> walls{{{6, 1, 4}, {2, 2, 2}, 0}, {{3, 1, 15}, {4, 2, 1}, 30}};
  NavBuildSettings settings{0.25f, 2.0f, 0.4f, 0.25f, 0.1f};
};

// The damage test picks from these with % 8, so its indices must change along with the number of
// points.
const Vec3 kPoints[] = {{1, 0, 1}, {11, 0, 7}, {6, 0, 2}, {6, 0, 9}, {1, 0, 19}, {11, 0, 11}, {3, 0, 13}, {9, 0, 17}};

// The deck is declared first because the key's initialiser hashes it. The built mesh is the
// reference the loaded ones are held against.
class NavBakedTest : public ::testing::Test {
 protected:
  NavBakedTest() { EXPECT_TRUE(built.Build(deck.floors, deck.walls, deck.settings)); }
  Deck deck;
  NavMesh built;
  NavBakedKey key{0x1234, NavInputHash(deck.floors, deck.walls, deck.settings)};
};

TEST_F(NavBakedTest, ALoadedTileAnswersEveryRouteAsTheBuiltMesh) {
  NavMesh loaded;
  std::string why;
  // The whole round trip: tile to file bytes, back to a tile under the same key, then into an
  // empty mesh.
  ASSERT_TRUE(loaded.LoadTile(ReadNavBaked(WriteNavBaked(built.tile(), key), key), deck.settings, &why)) << why;
  EXPECT_EQ(loaded.tile(), built.tile());
  EXPECT_EQ(loaded.stats().polygons, built.stats().polygons);
  EXPECT_EQ(loaded.stats().gridWidth, built.stats().gridWidth);
  EXPECT_EQ(loaded.stats().gridHeight, built.stats().gridHeight);
  // All 64 ordered pairs, so routes are compared in both directions and from a point to itself.
  for (Vec3 from : kPoints)
    for (Vec3 to : kPoints) {
      std::vector<Vec3> a, b;
      bool pa = false, pb = false;
      ASSERT_EQ(built.CalculatePath(from, to, a, &pa), loaded.CalculatePath(from, to, b, &pb));
      EXPECT_EQ(pa, pb);
      ASSERT_EQ(a.size(), b.size());
      for (std::size_t i = 0; i < a.size(); ++i) {
        // Compared without tolerance: equal tile bytes lead to the same arithmetic, so any
        // difference is a real one.
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].z, b[i].z);
      }
    }
}

TEST_F(NavBakedTest, TheInputHashSeesEveryNumberTheMeshIsBuiltFrom) {
  const std::uint64_t h = key.input;
  Deck d = deck;
  d.floors[1][2].x += 0.001f;
  EXPECT_NE(NavInputHash(d.floors, d.walls, d.settings), h);
  // Starts from the untouched deck again, so each difference in the hash comes from a single
  // change.
  d = deck;
  d.walls[1].yawDegrees = 31;
  EXPECT_NE(NavInputHash(d.floors, d.walls, d.settings), h);
  d = deck;
  d.walls.pop_back();
  EXPECT_NE(NavInputHash(d.floors, d.walls, d.settings), h);
  d = deck;
  d.settings.agentRadius = 0.3f;
  EXPECT_NE(NavInputHash(d.floors, d.walls, d.settings), h);
  // Hashing the unchanged input again must give the same value, or a baked file would not match
  // its own level.
  EXPECT_EQ(NavInputHash(deck.floors, deck.walls, deck.settings), h);
}

TEST_F(NavBakedTest, AFileThatDoesNotFitOrIsDamagedGivesNoTile) {
  const std::string file = WriteNavBaked(built.tile(), key);
  // Worked out from the two sizes, so the test holds no fixed header length of its own.
  const std::size_t header = file.size() - built.tile().size();
  auto flipped = [&](std::size_t at) {
    std::string f = file;
    // XOR with a value other than 0 changes the byte whatever it was.
    f[at] = static_cast<char>(f[at] ^ 0x5a);
    return f;
  };
  // Each case spoils one thing and names the reason expected for it. The garbage has the full
  // file's length, so its content and not its size gives it away; the edited level and floors keep
  // the file whole and change the key asked for.
  const struct {
    const char* name;
    std::string file;
    NavBakedKey key;
    const char* why;
  } cases[] = {
      {"empty", "", key, "it is cut short"},
      {"header cut", file.substr(0, 20), key, "it is cut short"},
      {"tile cut", file.substr(0, file.size() - 7), key, "it is cut short"},
      {"bytes after", file + "x", key, "it has bytes past its mesh"},
      {"garbage", std::string(file.size(), '\x7f'), key, "it is not a baked mesh"},
      {"other version", flipped(8), key, "it was baked by another version of the game"},
      {"level edited", file, {key.source + 1, key.input}, "it was baked from another version of the level"},
      {"floors changed", file, {key.source, key.input + 1}, "it was baked from other floors, walls or settings"},
      {"tile damaged", flipped(header + built.tile().size() / 2), key, "its mesh is damaged"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_TRUE(ReadNavBaked(c.file, c.key, &why).empty()) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
  }
}

TEST_F(NavBakedTest, ATileThatDoesNotAddUpIsRefusedAndLeavesTheMeshEmpty) {
  const std::string& tile = built.tile();
  // The last two cases keep the tile whole and ask with another agent radius, 0.5 for 0.25, or
  // another cell size, 0.2 for 0.25: a tile fits just the settings it was built with.
  const struct {
    const char* name;
    std::string tile;
    NavBuildSettings settings;
  } cases[] = {
      {"cut short", tile.substr(0, tile.size() - 4), deck.settings},
      {"header only", tile.substr(0, 100), deck.settings},
      {"zeros", std::string(tile.size(), '\0'), deck.settings},
      {"longer", tile + std::string(4, '\0'), deck.settings},
      {"other radius", tile, {0.5f, 2.0f, 0.4f, 0.25f, 0.1f}},
      {"other cells", tile, {0.25f, 2.0f, 0.4f, 0.2f, 0.1f}},
  };
  for (const auto& c : cases) {
    NavMesh mesh;
    // Starts from a working mesh, so a refused tile must also clear what was there before.
    ASSERT_TRUE(mesh.Build(deck.floors, deck.walls, deck.settings));
    std::string why;
    EXPECT_FALSE(mesh.LoadTile(c.tile, c.settings, &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
    EXPECT_FALSE(mesh.valid()) << c.name;
    std::vector<Vec3> corners;
    EXPECT_FALSE(mesh.CalculatePath(kPoints[0], kPoints[1], corners)) << c.name;
  }
}

// Bytes changed anywhere in the tile, past the file's own checks: Detour is
// never handed a tile that makes it read or loop out of bounds (the
// sanitizers watch), whether the change is refused or harmless.
TEST_F(NavBakedTest, NoSingleDamagedByteOfATileCrashesAQuery) {
  const std::string& tile = built.tile();
  // A fixed seed makes the same bits flip in each run, so a failure can be repeated.
  std::uint32_t seed = 17;
  int refused = 0;
  for (std::size_t at = 0; at < tile.size(); ++at) {
    // The unsigned product wraps at 32 bits, which is well defined.
    seed = seed * 1664525u + 1013904223u;
    std::string damaged = tile;
    // Flips one bit, chosen by the seed's top byte: 13 gives 13 % 8 = 5, so the mask is 32.
    damaged[at] = static_cast<char>(damaged[at] ^ static_cast<char>(1u << ((seed >> 24) % 8)));
    NavMesh mesh;
    if (!mesh.LoadTile(damaged, deck.settings)) {
      ++refused;
      // Being refused is a good outcome; there is no mesh left to query.
      continue;
    }
    std::vector<Vec3> corners;
    // The two indices run through all 64 pairs as the offset grows: byte 19 asks for the route
    // from point 3 to point 2.
    mesh.CalculatePath(kPoints[at % 8], kPoints[(at / 8) % 8], corners);
    mesh.SamplePosition(kPoints[(at + 3) % 8], 2);
  }
  // Shows that the loader's checks do catch some of the damage; harmless changes alone would
  // otherwise pass unnoticed.
  EXPECT_GT(refused, 0);
}

}  // namespace
