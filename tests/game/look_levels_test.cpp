// Levels that look right and look different: the hull is drawn whole (no
// space showing through the deck in a line between two pieces of floor, no
// band of open space boxed in by walls), and each group of levels has a look
// of its own.
#include <cmath>
#include <set>
#include <string>

#include "Art/LevelTheme.h"
#include "Level/LevelLayout.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

// Draws levels off screen and looks for pixels of the camera's background colour, mapping each
// match back to a cell of the parsed layout to decide whether it lies inside the hull. Same makes
// the match: it rounds each colour channel to a byte, so 0.5 becomes 128, and ignores alpha. The
// layout parser and the level themes are tested on their own, with no scene loaded.
bool Same(const std::uint8_t* px, eng::Color c) {
  auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return px[0] == ch(c.r) && px[1] == ch(c.g) && px[2] == ch(c.b);
}

// A failed setup returns -1, which can't pass for the expected count of 0. EXPECT with an early
// return stands in for ASSERT, which can't be used in a function that returns a value.
class LevelLooksTest : public GameFixture {
 protected:
  // Draws the level (no UI) with the camera nudged by sub-pixel steps and
  // counts pixels of bare space inside the hull, away from its rim.
  int SpaceInsideHull(int levelNumber) {
    const auto text = eng::Resources::LoadText("Levels/Level_" + std::to_string(levelNumber));
    const auto layout = text ? game::ParseLevelLayout(*text) : std::nullopt;
    EXPECT_TRUE(layout);
    if (!layout) return -1;
    Load("Level_" + std::to_string(levelNumber));
    Frames(1);
    // UI drawn over the level would hide gaps, or add pixels that happen to match the background.
    for (const char* ui : {"UI", "PlayerCanvas"})
      if (eng::GameObject* o = world().Find(ui)) o->SetActive(false);
    eng::Camera* cam = eng::Camera::main(world());
    const eng::Color space = cam->backgroundColor;
    auto hull = [&](int c, int r) { return layout->At(c, r) != ' '; };
    auto target = eng::SoftwareTarget::Create(eng::Screen::kWidth, eng::Screen::kHeight);
    EXPECT_TRUE(target);
    if (!target) return -1;
    eng::RenderSystem render;
    render.SetRenderer(target->renderer());
    const eng::Vec3 start = cam->transform().position();
    int bad = 0;
    for (int step = 0; step < 12; ++step) {
      // Offsets are taken from `start`, so they don't pile up: step 1 moves x by about 0.096 and z
      // by 0.146, step 11 by about 1.05 and 1.60. A seam that falls between pixels at one offset
      // can show at another.
      cam->transform().SetPosition(
          start + eng::Vec3{0.0137f * static_cast<float>(step) * 7, 0, 0.0291f * static_cast<float>(step) * 5});
      render.Render(world());
      eng::PixelImage img;
      target->Read(img);
      for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
          const std::uint8_t* px = &img.rgba[static_cast<std::size_t>((y * img.width + x) * 4)];
          if (!Same(px, space)) continue;
          // Image rows run down from the top while screen y runs up, hence the flip; the halves
          // aim at the pixel's centre.
          const eng::Vec3 w = cam->ScreenToWorldPoint({x + 0.5f, static_cast<float>(img.height - y) - 0.5f, 20});
          // The map is centred on the world origin: with 9 columns, x = -4.5 starts column 0 and x
          // = 0 falls in column 4. Floor keeps x just left of the map at column -1, where a plain
          // cast would give 0.
          const int col = static_cast<int>(std::floor(w.x + static_cast<float>(layout->cols) * 0.5f));
          const int row = static_cast<int>(std::floor(static_cast<float>(layout->rows) * 0.5f - w.z));
          // Counts only if the cell and its eight neighbours are all hull, so space seen along the
          // outer rim is not an error.
          bool inner = true;
          for (int dr = -1; dr <= 1 && inner; ++dr)
            for (int dc = -1; dc <= 1 && inner; ++dc) inner = hull(col + dc, row + dr);
          if (inner) ++bad;
        }
    }
    render.SetRenderer(nullptr);
    return bad;
  }
};

TEST_F(LevelLooksTest, NoSpaceShowsThroughTheHull) {
  for (int level : {1, 29, 30}) EXPECT_EQ(SpaceInsideHull(level), 0) << "level " << level;
}

TEST(LevelLayoutHull, OpenSpaceBoxedInByWallsIsWall) {
  const auto l = game::ParseLevelLayout(R"({"map": [
    "  #####  ",
    "  #P.C#  ",
    "###.###  ",
    "# #.#    ",
    "###.#####",
    "  #.....#",
    "  #######"]})");
  ASSERT_TRUE(l);
  // At takes the column first, then the row, both from zero.
  EXPECT_EQ(l->At(1, 3), '#') << "boxed in: hull";
  EXPECT_EQ(l->At(0, 0), ' ') << "reaches the edge: space";
  EXPECT_EQ(l->At(6, 3), ' ') << "open to the edge around a corner";
  EXPECT_EQ(l->At(8, 3), ' ');
}

TEST(LevelThemes, EachGroupOfSixLevelsHasItsOwnLook) {
  std::set<std::string> names;
  for (int level = 1; level <= 30; ++level) {
    names.insert(game::ThemeForLevel(level).name);
    // Levels 1, 7, 13, 19 and 25 open a group, so they have no earlier level to match.
    if (level % 6 != 1) {
      EXPECT_EQ(game::ThemeForLevel(level).name, game::ThemeForLevel(level - 1).name) << level;
    }
  }
  // 30 levels in sixes make five groups; two groups sharing a name would leave fewer in the set.
  EXPECT_EQ(names.size(), 5u);
  EXPECT_NE(game::ThemeForLevel(1).floor, game::ThemeForLevel(30).floor);
  EXPECT_NE(game::ThemeForLevel(1).wall, game::ThemeForLevel(30).wall);
}

}  // namespace
