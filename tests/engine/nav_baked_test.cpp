// A navigation mesh kept as bytes and loaded back: the same mesh as the one
// built, and any damage to the bytes refused (or at least harmless) instead
// of handed to Detour.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/NavBakedFile.h"
#include "engine/nav/NavMesh.h"
#include "forged_tile.h"
#include "nav_fixture.h"

namespace {

using namespace eng;
using nav_test::Rect;

// Two rooms joined by a door gap, a pillar in one: routes that turn corners.
struct Deck {
  // The door strip, x 5 to 7 and z 8 to 10, shares its short edges with both rooms, so a route
  // between the rooms has to pass through it. The pillar covers x 5 to 7 and z 3 to 5, right in
  // line with the door.
  std::vector<NavPolygon> floors{Rect(0, 0, 12, 8), Rect(5, 8, 7, 10), Rect(0, 10, 12, 20)};
  std::vector<NavObstacle> walls{{{6, 1, 4}, {2, 2, 2}, 0}, {{3, 1, 15}, {4, 2, 1}, 30}};
  NavBuildSettings settings{0.25f, 2.0f, 0.4f, 0.25f, 0.1f};
};

// Points in both rooms and one in the door gap. The byte-damage test picks from them with % 8, so
// their number must stay eight or that test must change too.
const Vec3 kPoints[] = {{1, 0, 1}, {11, 0, 7}, {6, 0, 2}, {6, 0, 9}, {1, 0, 19}, {11, 0, 11}, {3, 0, 13}, {9, 0, 17}};

// Builds the deck's mesh once for each test. The key hashes the deck in its initializer, so deck
// must stay declared before key. The check in the constructor is an EXPECT because gtest's ASSERT
// macros return from the function, which a constructor does not allow.
class NavBakedTest : public ::testing::Test {
 protected:
  NavBakedTest() { EXPECT_TRUE(built.Build(deck.floors, deck.walls, deck.settings)); }
  Deck deck;
  NavMesh built;
  NavBakedKey key{0x1234, NavInputHash(deck.floors, deck.walls, deck.settings)};
};

// Takes the tile through the file format and back, then asks both meshes for all 64 ordered pairs
// of points. A route may fail or set its flag, as long as both meshes do the same.
TEST_F(NavBakedTest, ALoadedTileAnswersEveryRouteAsTheBuiltMesh) {
  NavMesh loaded;
  std::string why;
  ASSERT_TRUE(loaded.LoadTile(ReadNavBaked(WriteNavBaked(built.tile(), key), key), deck.settings, &why)) << why;
  EXPECT_EQ(loaded.tile(), built.tile());
  EXPECT_EQ(loaded.stats().polygons, built.stats().polygons);
  EXPECT_EQ(loaded.stats().gridWidth, built.stats().gridWidth);
  EXPECT_EQ(loaded.stats().gridHeight, built.stats().gridHeight);
  for (Vec3 from : kPoints)
    for (Vec3 to : kPoints) {
      std::vector<Vec3> a, b;
      bool pa = false, pb = false;
      ASSERT_EQ(built.CalculatePath(from, to, a, &pa), loaded.CalculatePath(from, to, b, &pb));
      EXPECT_EQ(pa, pb);
      ASSERT_EQ(a.size(), b.size());
      // Compared without a tolerance: the same tile bytes must give the same floats.
      for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].z, b[i].z);
      }
    }
}

TEST_F(NavBakedTest, TheInputHashSeesEveryNumberTheMeshIsBuiltFrom) {
  const std::uint64_t h = key.input;
  Deck d = deck;
  // One corner moved by a millimetre, from x = 7 to 7.001, has to be enough. Each change starts
  // from a fresh copy of the deck, so no difference can hide behind an earlier one.
  d.floors[1][2].x += 0.001f;
  EXPECT_NE(NavInputHash(d.floors, d.walls, d.settings), h);
  d = deck;
  d.walls[1].yawDegrees = 31;
  EXPECT_NE(NavInputHash(d.floors, d.walls, d.settings), h);
  d = deck;
  d.walls.pop_back();
  EXPECT_NE(NavInputHash(d.floors, d.walls, d.settings), h);
  d = deck;
  d.settings.agentRadius = 0.3f;
  EXPECT_NE(NavInputHash(d.floors, d.walls, d.settings), h);
  // Unchanged input must hash the same again, or the inequalities above would prove nothing.
  EXPECT_EQ(NavInputHash(deck.floors, deck.walls, deck.settings), h);
}

TEST_F(NavBakedTest, AFileThatDoesNotFitOrIsDamagedGivesNoTile) {
  const std::string file = WriteNavBaked(built.tile(), key);
  // The tile is the last thing in the file, so what is left of the size is the header's length;
  // the damaged-tile case adds it to reach the middle of the tile.
  const std::size_t header = file.size() - built.tile().size();
  auto flipped = [&](std::size_t at) {
    std::string f = file;
    // XOR with a nonzero value changes the byte whatever it held.
    f[at] = static_cast<char>(f[at] ^ 0x5a);
    return f;
  };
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
  // The exact reason is compared, so a case cannot pass by failing an earlier check. The garbage,
  // for example, has the full file's length and must be refused for its content.
  for (const auto& c : cases) {
    std::string why;
    EXPECT_TRUE(ReadNavBaked(c.file, c.key, &why).empty()) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
  }
}

TEST_F(NavBakedTest, ATileThatDoesNotAddUpIsRefusedAndLeavesTheMeshEmpty) {
  const std::string& tile = built.tile();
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
    // The mesh starts out valid, so the checks below show that a failed load drops the old mesh
    // instead of leaving it in use.
    ASSERT_TRUE(mesh.Build(deck.floors, deck.walls, deck.settings));
    std::string why;
    EXPECT_FALSE(mesh.LoadTile(c.tile, c.settings, &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
    EXPECT_FALSE(mesh.valid()) << c.name;
    std::vector<Vec3> corners;
    EXPECT_FALSE(mesh.CalculatePath(kPoints[0], kPoints[1], corners)) << c.name;
  }
}

// Tiles forged with the format at hand, their counts and size (and, in a
// file, its hash) made to fit: each made Detour loop for ever in a raycast,
// read outside the tile, or the check itself overflow. Each is refused with
// its reason.
TEST_F(NavBakedTest, AForgedTileThatFitsItsBytesIsRefusedForWhatDetourCannotWalk) {
  using navforge::ForgedTile;
  const ForgedTile shipped(built.tile());
  int edge = -1, neighbour = -1;
  // Finds a polygon with a neighbour inside the tile and sets edge and neighbour for it. Detour
  // stores a neighbour as its index plus one, 0 meaning none, which is why the cases write and
  // compare linked + 1.
  const int linked = shipped.FirstLinked(edge, neighbour);
  ASSERT_GE(linked, 0);
  ASSERT_GT(shipped.Header().bvNodeCount, 1);
  // Counts links from both sides, so an edge shared by two polygons adds two. Room for innerLinks
  // - 1 is then exactly one too few.
  int innerLinks = 0;
  for (int i = 0; i < shipped.Header().polyCount; ++i)
    for (int k = 0; k < shipped.Poly(i).vertCount; ++k)
      innerLinks += shipped.Poly(i).neis[k] != 0 && !(shipped.Poly(i).neis[k] & DT_EXT_LINK);
  // These helpers return a forging step to run later on a fresh tile, so they capture their
  // arguments by value; the parameters are gone by the time it runs.
  auto polygon = [](int i, std::function<void(dtPoly&)> change) {
    return [i, change](ForgedTile& t) {
      dtPoly p = t.Poly(i);
      change(p);
      t.SetPoly(i, p);
    };
  };
  // In Detour's search tree a value of 0 or more is a leaf's polygon, and a negative one is how
  // many nodes to skip. From node 1, a skip of count lands one past the end; INT_MIN cannot even
  // be negated in an int.
  auto node = [](int i, int value) {
    return [i, value](ForgedTile& t) {
      dtBVNode n = t.Node(i);
      n.i = value;
      t.SetNode(i, n);
    };
  };
  auto header = [](std::function<void(dtMeshHeader&)> change) {
    return [change](ForgedTile& t) {
      dtMeshHeader h = t.Header();
      change(h);
      t.SetHeader(h);
    };
  };
  const int count = shipped.Header().bvNodeCount;
  const struct {
    const char* name;
    std::function<void(ForgedTile&)> forge;
    const char* why;
  } cases[] = {
      {"its own neighbour", polygon(linked, [&](dtPoly& p) { p.neis[edge] = static_cast<unsigned short>(linked + 1); }),
       "a polygon is its own neighbour"},
      {"a neighbour across no shared edge",
       polygon(linked,
               [&](dtPoly& p) {
                 // Steps past linked, so this case is not the self-neighbour one again. With ten
                 // polygons, neighbour 4 and linked 5, the choice moves from 5 to 6 and is stored
                 // as 7.
                 int other = (neighbour + 1) % shipped.Header().polyCount;
                 if (other == linked) other = (other + 1) % shipped.Header().polyCount;
                 p.neis[edge] = static_cast<unsigned short>(other + 1);
               }),
       "a polygon's neighbour does not share its edge"},
      {"a link one way only",
       polygon(neighbour,
               [&](dtPoly& p) {
                 // Clears only the way back; linked still names this polygon as its neighbour.
                 for (int k = 0; k < p.vertCount; ++k)
                   if (p.neis[k] == linked + 1) p.neis[k] = 0;
               }),
       "a polygon's neighbour does not share its edge"},
      {"wound the other way",
       polygon(0,
               [](dtPoly& p) {
                 for (int a = 0, b = p.vertCount - 1; a < b; ++a, --b) std::swap(p.verts[a], p.verts[b]);
               }),
       "a polygon is not convex the way Detour walks it"},
      {"two corners swapped", polygon(0, [](dtPoly& p) { std::swap(p.verts[1], p.verts[2]); }),
       "a polygon is not convex the way Detour walks it"},
      {"no room for links", [](ForgedTile& t) { t.KeepLinks(0); }, "it has no room for its polygons' links"},
      {"room for one link too few", [&](ForgedTile& t) { t.KeepLinks(innerLinks - 1); },
       "it has no room for its polygons' links"},
      {"a polygon without detail triangles",
       [](ForgedTile& t) {
         dtPolyDetail d = t.Detail(0);
         d.triCount = 0;
         t.SetDetail(0, d);
       },
       "a polygon has no detail triangles"},
      {"detail triangles with no rim edge",
       [](ForgedTile& t) {
         const dtPolyDetail d = t.Detail(0);
         // The fourth byte of a detail triangle flags which of its edges lie on the polygon's rim;
         // 0 marks them all as inner.
         for (unsigned k = 0; k < d.triCount; ++k) t.DetailTri(static_cast<int>(d.triBase + k))[3] = 0;
       },
       "a polygon's detail triangles have no edge on its rim"},
      {"a tree node skipping INT_MIN nodes", node(0, INT_MIN), "its search tree points outside the tile"},
      {"a tree node skipping past the end", node(1, -count), "its search tree points outside the tile"},
      {"a leaf past the polygons", node(count - 1, shipped.Header().polyCount),
       "its search tree points outside the tile"},
      {"the place of another tile", header([](dtMeshHeader& h) { h.x = 1; }), "it is not the first tile of a mesh"},
      {"no width", header([](dtMeshHeader& h) { h.bmax[0] = h.bmin[0]; }), "its bounds are empty"},
      // Found by the fuzzer: the crowd's list of walls ran past its end.
      {"a corner out at -6.9e19", [](ForgedTile& t) { t.SetVertex(0, 0, -6.9e19f); },
       "a vertex lies outside its bounds"},
      {"bounds out at 1e30", header([](dtMeshHeader& h) {
         // Floats near 1e30 lie about 7.6e22 apart, so adding 1e25 still gives a larger bmax. The
         // bounds are not empty and must be refused for their distance.
         h.bmin[2] = 1e30f;
         h.bmax[2] = 1e30f + 1e25f;
       }),
       "its bounds are too far out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ForgedTile forged(built.tile());
    c.forge(forged);
    ASSERT_NE(forged.bytes(), built.tile());
    // Whole, as far as its file can tell.
    const std::string file = WriteNavBaked(forged.bytes(), key);
    // The file is written from the forged bytes, so its own hash matches and reading succeeds. The
    // refusal below can then come only from LoadTile.
    ASSERT_EQ(ReadNavBaked(file, key), forged.bytes());
    NavMesh mesh;
    std::string why;
    EXPECT_FALSE(mesh.LoadTile(ReadNavBaked(file, key), deck.settings, &why));
    EXPECT_EQ(why, c.why);
    EXPECT_FALSE(mesh.valid());
  }
  // A root whose skip reaches exactly the end of the tree is in bounds.
  ForgedTile root(built.tile());
  node(0, -count)(root);
  NavMesh mesh;
  EXPECT_TRUE(mesh.LoadTile(root.bytes(), deck.settings));
}

// Bytes changed anywhere in the tile, past the file's own checks: Detour is
// never handed a tile that makes it read or loop out of bounds (the
// sanitizers watch), whether the change is refused or harmless.
TEST_F(NavBakedTest, NoSingleDamagedByteOfATileCrashesAQuery) {
  const std::string& tile = built.tile();
  std::uint32_t seed = 17;
  int refused = 0;
  for (std::size_t at = 0; at < tile.size(); ++at) {
    // A fixed seed and wrapping unsigned arithmetic make every run damage the same bits. The first
    // step gives 1042201148, whose top byte is 62, and 62 % 8 = 6, so byte 0 has bit 6 flipped.
    seed = seed * 1664525u + 1013904223u;
    std::string damaged = tile;
    damaged[at] = static_cast<char>(damaged[at] ^ static_cast<char>(1u << ((seed >> 24) % 8)));
    NavMesh mesh;
    if (!mesh.LoadTile(damaged, deck.settings)) {
      ++refused;
      continue;
    }
    std::vector<Vec3> corners;
    // The results are not checked, since a harmless change may still alter a route. The indices
    // vary the pair with the byte: at 75 gives points 3 and 1.
    mesh.CalculatePath(kPoints[at % 8], kPoints[(at / 8) % 8], corners);
    mesh.SamplePosition(kPoints[(at + 3) % 8], 2);
  }
  // Guards against a loader that accepts everything.
  EXPECT_GT(refused, 0);
}

}  // namespace
