// The old shop scene: reached from the level's old shop operation, it shows
// the old coin count, lets a character be chosen (kept under
// "SelectedCharactere" and shown at once) and goes back to the stored level,
// without touching the player's profile.
#include "Level/CamSlider.h"
#include "Level/HatManager.h"
#include "Level/ImposterRotator.h"
#include "engine/scene/World.h"
#include "shop_support.h"

namespace {

class LegacyShopTest : public shoptest::ShopFixture {
 protected:
  HatManager& Hats() { return *world().FindObjectOfType<HatManager>(); }
  std::string ShownHat() {
    for (const auto& hat : Hats().hats)
      if (hat && hat->activeSelf()) return hat->name();
    return "";
  }
};

TEST_F(LegacyShopTest, ARoundTripChoosesACharacterAndLeavesTheProfileAlone) {
  Open(700);
  store().SetInt("Total_Coin", 250);
  store().SetInt("CurrentLevel", 0);
  store().SetInt("SelectedCharactere", 2);
  const std::string profile = store().GetString(PlayerData::SAVE_KEY);
  UiManager::instance->gooShoping();
  ASSERT_TRUE(RunUntilScene("Shop", 1));
  Frames(2);
  EXPECT_EQ(TextOf("UI/TopBar/Wallet/coinText"), "250");
  EXPECT_EQ(Hats().selectedHatIndex(), 2);
  EXPECT_EQ(ShownHat(), "Hat2");

  // The display turns, and the camera slides.
  const eng::Quat turn = world().FindObjectOfType<ImposterRotator>()->transform().rotation();
  const float x = world().FindObjectOfType<CamSlider>()->transform().position().x;
  Seconds(1);
  EXPECT_NE(world().FindObjectOfType<ImposterRotator>()->transform().rotation().w, turn.w);
  EXPECT_NEAR(world().FindObjectOfType<CamSlider>()->transform().position().x - x, 1.0f, 0.05f);

  ASSERT_TRUE(Click("UI/Panel/Characters/Character4"));
  Frames(1);
  EXPECT_EQ(store().GetInt("SelectedCharactere", -1), 4);
  EXPECT_EQ(ShownHat(), "Hat4");

  ASSERT_TRUE(Click("UI/TopBar/backButton"));
  ASSERT_TRUE(RunUntilScene("Level_1", 2)) << "build index 0 is the first scene, which opens the profile's level";
  EXPECT_EQ(store().GetString(PlayerData::SAVE_KEY), profile);
  EXPECT_EQ(Profile().money, 700);
  EXPECT_EQ(store().GetInt("Total_Coin", -1), 250);
}

TEST_F(LegacyShopTest, AStoredLevelNamingNoSceneGoesBackToTheFirstScene) {
  Open(0);
  store().SetInt("CurrentLevel", 99);
  store().SetInt("SelectedCharactere", 40);  // past the last hat: none shown
  Load("Shop");
  Frames(2);
  EXPECT_EQ(ShownHat(), "");
  eng::LogCapture log;
  ASSERT_TRUE(Click("UI/TopBar/backButton"));
  ASSERT_TRUE(RunUntilScene("Level_1", 2));
  EXPECT_EQ(log.Count("No scene with build index 99; opening the first scene"), 1);
}

TEST_F(LegacyShopTest, TheStoredLevelIsABuildIndex) {
  Open(0);
  store().SetInt("CurrentLevel", 3);
  Load("Shop");
  Frames(2);
  ASSERT_TRUE(Click("UI/TopBar/backButton"));
  EXPECT_TRUE(RunUntilScene("Level_3", 2));
}

}  // namespace
