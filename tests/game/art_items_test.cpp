// The item art: every hat, suit, pet and weapon level has a picture of its
// own, so a player tells them apart; none is blank. With STOWAWAY_ART_SHEET
// set to a file name, the pictures are also saved side by side there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Art/ItemArt.h"
#include "engine/core/Resources.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Sprite.h"

namespace {

// The pixels are borrowed from the sprite registry, four bytes each, so the registry must keep
// them unchanged while pictures are being compared or saved.
struct Picture {
  std::string path;
  const std::vector<std::uint8_t>* pixels;
  int width, height;
};

// Gives 62 paths: 26 shop pictures, 20 for the weapons (two for each of five levels of knife and
// gun), and 16 worn models. Weapon levels count from 0, the other items from 1.
std::vector<std::string> Paths() {
  std::vector<std::string> paths;
  for (int n = 1; n <= 10; ++n) paths.push_back("UI/Shop/Hat" + std::to_string(n));
  for (int n = 1; n <= 10; ++n) paths.push_back("UI/Shop/Skin" + std::to_string(n));
  for (int n = 1; n <= 6; ++n) paths.push_back("UI/Shop/Pet" + std::to_string(n));
  for (const char* weapon : {"knife", "gun"})
    for (int level = 0; level < 5; ++level) {
      paths.push_back("UI/Upgrade/" + std::string(weapon) + "/" + std::to_string(level));
      paths.push_back("Art/Weapon/" + std::string(weapon) + "/" + std::to_string(level));
    }
  // The models worn in the level.
  for (int n = 1; n <= 10; ++n) paths.push_back("Art/Hat/" + std::to_string(n));
  for (int n = 1; n <= 6; ++n) paths.push_back("Art/Pet/" + std::to_string(n));
  return paths;
}

// The share of pixels two same-sized pictures differ in noticeably.
double Difference(const Picture& a, const Picture& b) {
  std::size_t differing = 0;
  for (std::size_t i = 0; i + 3 < a.pixels->size(); i += 4) {
    // The four channel differences, alpha included, are summed: 15 in each makes 60 and is not
    // counted, while 16 in each makes 64 and is.
    int d = 0;
    for (int k = 0; k < 4; ++k) d += std::abs(int((*a.pixels)[i + k]) - int((*b.pixels)[i + k]));
    if (d > 60) ++differing;
  }
  return static_cast<double>(differing) / static_cast<double>(a.pixels->size() / 4);
}

TEST(ItemArt, EveryItemHasAPictureOfItsOwn) {
  eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
  game::art::RegisterItemArt();
  std::vector<Picture> pictures;
  for (const std::string& path : Paths()) {
    const eng::Sprite s = eng::Sprites::Load(path);
    ASSERT_TRUE(s) << path;
    const auto& px = eng::Sprites::Pixels(s);
    std::size_t opaque = 0;
    for (std::size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 128;
    // Dividing by 4 turns bytes into pixels and by 20 takes a twentieth: a 100 by 100 picture
    // needs more than 500 pixels with alpha above 128.
    EXPECT_GT(opaque, px.size() / 4 / 20) << path << " is nearly blank";
    pictures.push_back({path, &px, s.width(), s.height()});
  }
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j) {
      // Pixels are compared at equal byte offsets, which mean the same place only when the rows
      // are equally long.
      if (pictures[i].width != pictures[j].width) continue;
      EXPECT_GT(Difference(pictures[i], pictures[j]), 0.05) << pictures[i].path << " looks like " << pictures[j].path;
    }

  const char* sheet = std::getenv("STOWAWAY_ART_SHEET");
  // Failed expectations above do not end the test, so the sheet is still written when pictures
  // look alike, which is when it helps most.
  if (!sheet) return;
  constexpr int kCell = 200, kPerRow = 10;
  eng::PixelImage out;
  out.width = kCell * kPerRow;
  // Rounds up so a part-filled last row gets its space: 62 pictures make 7 rows, 1400 pixels high.
  out.height = kCell * static_cast<int>((pictures.size() + kPerRow - 1) / kPerRow);
  out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 60);
  for (std::size_t n = 0; n < pictures.size(); ++n) {
    const Picture& p = pictures[n];
    // Picture 23 goes to column 3 of row 2, at x 600 and y 400.
    const int ox = static_cast<int>(n % kPerRow) * kCell, oy = static_cast<int>(n / kPerRow) * kCell;
    // A picture larger than its cell is cropped so it cannot run into its neighbours.
    for (int y = 0; y < std::min(p.height, kCell); ++y)
      for (int x = 0; x < std::min(p.width, kCell); ++x) {
        const std::size_t s =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
        const std::size_t d = (static_cast<std::size_t>(oy + y) * static_cast<std::size_t>(out.width) +
                               static_cast<std::size_t>(ox + x)) *
                              4;
        // Blends over the sheet's grey of 60: alpha 0 leaves the grey, alpha 255 the picture's own
        // colour, and the written pixel is opaque either way.
        const float a = (*p.pixels)[s + 3] / 255.0f;
        for (int k = 0; k < 3; ++k)
          out.rgba[d + static_cast<std::size_t>(k)] =
              static_cast<std::uint8_t>((*p.pixels)[s + static_cast<std::size_t>(k)] * a + 60 * (1 - a));
        out.rgba[d + 3] = 255;
      }
  }
  eng::ImageIO::SavePng(sheet, out);
}

}  // namespace
