// Pictures made ahead a few rows at a time hold the bytes the sprite registry
// makes for the same generator, whether every row was made ahead or the
// picture was drawn halfway through (the registry then makes it whole).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Art/PicturesAhead.h"
#include "Art/SpinWheelArt.h"
#include "engine/render/Sprite.h"

namespace {

using eng::Color;
using eng::Sprites;

// Channels all over 0..1, halves included, so a rounding unlike the
// registry's would show.
Color Gradient(int x, int y) {
  return {static_cast<float>(x) / 50.0f, static_cast<float>(y) / 30.0f, std::fmod(static_cast<float>(x * y), 1.7f),
          0.5f + static_cast<float>(x - y) / 100.0f};
}

class PicturesAheadTest : public ::testing::Test {
 protected:
  void SetUp() override { Sprites::ResetForTests(); }
  void TearDown() override { Sprites::ResetForTests(); }
  static std::vector<std::uint8_t> Reference() {
    return Sprites::Pixels(Sprites::Register("Test/Reference", 51, 31, Gradient));
  }
};

TEST_F(PicturesAheadTest, MadeAheadOrDrawnHalfwayTheBytesAreTheRegistrys) {
  const std::vector<std::uint8_t> reference = Reference();
  struct Case {
    const char* what;
    int piecesAhead;  // of 51 x 3 pixels each: 11 make it whole
  };
  for (const Case c : {Case{"nothing made ahead", 0}, Case{"drawn halfway", 4}, Case{"every row made ahead", 11}}) {
    const eng::Sprite s = game::art::RegisterMadeAhead("Test/Ahead", 51, 31, Gradient);
    bool done = false;
    for (int i = 0; i < c.piecesAhead; ++i) done = game::art::MakeAhead("Test/Ahead", 51 * 3);
    EXPECT_EQ(done, c.piecesAhead == 11) << c.what;
    EXPECT_EQ(Sprites::Load("Test/Ahead"), s) << c.what << ": the same sprite";
    EXPECT_EQ(Sprites::Pixels(s), reference) << c.what;
    EXPECT_TRUE(game::art::MakeAhead("Test/Ahead")) << c.what << ": nothing left once drawn";
    EXPECT_EQ(Sprites::Pixels(s), reference) << c.what << ": and nothing handed over on top";
  }
}

TEST_F(PicturesAheadTest, AnUnknownOrReplacedPictureHasNothingLeft) {
  EXPECT_TRUE(game::art::MakeAhead("Test/Never"));
  game::art::RegisterMadeAhead("Test/Replaced", 4, 4, Gradient);
  const eng::Sprite other = Sprites::Register("Test/Replaced", 4, 4, [](int, int) { return Color{0, 0, 1, 1}; });
  EXPECT_TRUE(game::art::MakeAhead("Test/Replaced"));
  EXPECT_EQ(Sprites::Pixels(other)[2], 255) << "the other picture stays";
}

TEST_F(PicturesAheadTest, TheWheelMadeAheadIsTheWheelMadeWhole) {
  game::RegisterSpinWheelArt();
  const std::vector<std::uint8_t> whole = Sprites::Pixels(Sprites::Load(game::kWheelSprite));
  ASSERT_EQ(whole.size(), 512u * 512u * 4u);
  Sprites::ResetForTests();
  game::RegisterSpinWheelArt();
  int pieces = 0;
  while (!game::art::MakeAhead(game::kWheelSprite)) ++pieces;
  EXPECT_EQ(pieces, 255) << "512 rows, 2 a piece";
  EXPECT_EQ(Sprites::Pixels(Sprites::Load(game::kWheelSprite)), whole);
}

}  // namespace
