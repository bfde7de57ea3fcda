// What the shop and the upgrade screen look like, drawn by the software
// renderer, must match tests/data/golden/shop_screen.png and
// upgrade_screen.png byte for byte. After a deliberate change to how they
// look, regenerate them with STOWAWAY_REGEN_GOLDEN=1 and look at the new
// pictures before committing them.
#include <cstdlib>
#include <filesystem>

#include "Level/PlayerDecorator.h"
#include "shop_support.h"

namespace {

class ShopGoldenTest : public shoptest::ShopFixture {
 protected:
  void Compare(const std::string& name) {
    eng::PixelImage actual;
    ASSERT_TRUE(Render(actual));
    const std::string golden = std::string(STOWAWAY_TEST_DATA) + "/golden/" + name + ".png";
    const char* regen = std::getenv("STOWAWAY_REGEN_GOLDEN");
    if (regen && std::string(regen) == "1") {
      ASSERT_TRUE(eng::ImageIO::SavePng(golden, actual));
      GTEST_SKIP() << "wrote " << golden << "; look at it before committing";
    }
    eng::PixelImage expected;
    ASSERT_TRUE(eng::ImageIO::LoadPng(golden, expected))
        << golden << " is missing; make it on purpose with STOWAWAY_REGEN_GOLDEN=1";
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < actual.rgba.size(); i += 4)
      if (!std::equal(actual.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                      actual.rgba.begin() + static_cast<std::ptrdiff_t>(i + 4),
                      expected.rgba.begin() + static_cast<std::ptrdiff_t>(i)))
        ++differing;
    if (differing) {
      const std::string out = (std::filesystem::path(::testing::TempDir()) / (name + ".actual.png")).string();
      eng::ImageIO::SavePng(out, actual);
      FAIL() << differing << " pixels differ from " << golden << "; this run's picture is " << out;
    }
  }
};

TEST_F(ShopGoldenTest, TheShopWithAHatTriedOn) {
  Open(1500);
  Items().AddItem(Item("hat1"), true);
  Items().AddItem(Item("skin3"), true);
  Items().UseItem(Item("skin3"));
  Items().CompleteViewAds(Item("hat2"));
  PlayerController::instance->playerDecorator->ApplyCharacterData();
  ASSERT_TRUE(Click("UI/StartGame/ShopButton"));
  Frames(2);
  ASSERT_TRUE(Click("hat3/itemImage"));
  Frames(3);
  Compare("shop_screen");
}

TEST_F(ShopGoldenTest, TheUpgradeScreenWithBothWeapons) {
  Open(2500, false, 9);
  Items().UnlockGun();
  Items().GetItem("knife")->level = 2;
  Items().GetItem("knife")->upgradeNumber = 1;
  PlayerController::instance->playerDecorator->ApplyCharacterData();
  ASSERT_TRUE(Click("UI/StartGame/UpgradeButton"));
  Frames(3);
  Compare("upgrade_screen");
}

}  // namespace
