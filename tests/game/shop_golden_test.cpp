// What the shop and the upgrade screen look like, drawn by the software
// renderer, must match tests/data/golden/shop_screen.png and
// upgrade_screen.png byte for byte. After a deliberate change to how they
// look, regenerate them with STOWAWAY_REGEN_GOLDEN=1 and look at the new
// pictures before committing them.
#include <cstdlib>
#include <filesystem>

#include "Level/PlayerDecorator.h"
#include "golden_picture.h"
#include "shop_support.h"

namespace {

class ShopGoldenTest : public shoptest::ShopFixture {
 protected:
  void Compare(const std::string& name) {
    eng::PixelImage actual;
    ASSERT_TRUE(Render(actual));
    testsupport::ExpectGolden(actual, name);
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
