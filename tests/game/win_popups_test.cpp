// The unlock popups and the rate-us popup: where each button leads, what
// showing a popup grants, and which store addresses may ever be opened.
#include <gtest/gtest.h>

#include <memory>

#include "Config/GameConfig.h"
#include "Models/GameData.h"
#include "Models/LuckySpin/LuckySpinData.h"
#include "Models/PlayerItemsManager.h"
#include "UI/AppRating/AppRating.h"
#include "UI/AppRating/RateUsPopup.h"
#include "UI/AppRating/StarControl.h"
#include "UI/ItemUnlocked/ItemUnlockedControl.h"
#include "UI/StartGame/StartGameControl.h"
#include "UI/UnlockSkill/UnlockSkillControl.h"
#include "UI/Unlock_Weapon/UnlockWeaponControl.h"
#include "engine/services/Url.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "win_support.h"

namespace {

using wintest::WinFixture;

// Swaps the program's URL opener for a recording one during each test, so a press that leads to a
// store page shows up as an entry in a list and starts no browser.
class PopupTest : public WinFixture {
 protected:
  void SetUp() override {
    WinFixture::SetUp();
    // The raw pointer is taken before the move, because ownership passes to the installed slot.
    // The test can then read the recorder through urls_, but only until TearDown puts the earlier
    // opener back.
    auto opener = std::make_unique<eng::RecordingUrlOpener>();
    urls_ = opener.get();
    previousOpener_ = eng::InstallUrlOpener(std::move(opener));
  }
  // Undoes SetUp in reverse: the earlier opener returns first, then the base fixture is taken
  // down.
  void TearDown() override {
    eng::InstallUrlOpener(std::move(previousOpener_));
    WinFixture::TearDown();
  }
  bool StartShown() const { return Shown(Ui().startGameCtrl); }

  eng::RecordingUrlOpener* urls_ = nullptr;
  std::unique_ptr<eng::UrlOpener> previousOpener_;
};

TEST_F(PopupTest, TheWeaponPopupGrantsTheGunBeforeAnyTapAndATapGoesToTheStartScreen) {
  Use({});
  PlayerData& p = GameConfig::playerData();
  // StartLevel sets both unlock flags to get past the start-of-level popups. Here only the skill's
  // flag is set, which leaves the weapon popup due.
  p.unlockedSkillClear = true;
  p.SetLevel(GameConfig::gameData().unlockWeaponUpgratingLevel);
  // Profile levels count from 0 and scene names from 1, so profile level 4 would be played in
  // Level_5.
  Load("Level_" + std::to_string(p.level + 1));
  Frames(2);
  auto* popup = &As<UnlockWeaponControl>(Ui().unlockWeaponControl);
  ASSERT_TRUE(Shown(*popup));
  // Checked before the click, so the gun can only have come from the popup being shown, not from
  // the tap.
  EXPECT_TRUE(p.itemsManager()->OwnedItem("gun"));
  EXPECT_TRUE(popup->unlockItem->sprite);
  Shot("unlock_weapon");
  ASSERT_TRUE(Click("UnlockWeapon"));
  EXPECT_FALSE(Shown(*popup));
  EXPECT_TRUE(StartShown());
}

TEST_F(PopupTest, TheSkillPopupShowsTheSkillAndATapGoesToTheStartScreen) {
  Use({});
  PlayerData& p = GameConfig::playerData();
  // The mirror of the weapon test: the gun counts as unlocked already, so the skill popup is the
  // one left to appear.
  p.unlockedGun = true;
  p.SetLevel(GameConfig::gameData().unlockSkillUpgratingLevel);
  Load("Level_" + std::to_string(p.level + 1));
  Frames(2);
  auto* popup = &As<UnlockSkillControl>(Ui().unlockSkillControl);
  ASSERT_TRUE(Shown(*popup));
  EXPECT_EQ(popup->description->text, GameConfig::gameData().GetSkill("clear")->description);
  EXPECT_TRUE(popup->skillImage->sprite);
  Shot("unlock_skill");
  ASSERT_TRUE(Click("UnlockSkill"));
  EXPECT_TRUE(StartShown());
}

TEST_F(PopupTest, AnItemWonOnTheWheelOffersClaimWhichMakesANewWheel) {
  Use({});
  StartLevel(0);
  const ItemData* item = GameConfig::gameData().GetItem("hat3");
  // The second argument tells the popup where the item came from. A wheel prize brings up the
  // claim button and leaves the use button off; a top prize does the reverse.
  Manager().ShowItemUnlocked(item, UNLOCK_TYPE::LUCKY_SPIN);
  Frames(1);
  auto* popup = &As<ItemUnlockedControl>(Ui().itemUnlockedControl);
  ASSERT_TRUE(Shown(*popup));
  EXPECT_TRUE(Shown(*popup->claim));
  EXPECT_FALSE(popup->useIt->gameObject().activeSelf());
  EXPECT_TRUE(popup->itemUnlocked->sprite);
  // Set to 1 just before the claim, so a new wheel that refilled the counter would show a
  // different number below.
  GameConfig::luckySpinData().dailySpinRemaining = 1;
  ASSERT_TRUE(Click("Claim"));
  const LuckySpinData& spin = GameConfig::luckySpinData();
  EXPECT_EQ(spin.dailySpinRemaining, 1) << "a new wheel on the same date gives back no video spin";
  EXPECT_FALSE(spin.CanFreeSpin()) << "the free spin counts as used now";
  EXPECT_FALSE(Shown(*popup));
  EXPECT_TRUE(Shown(Ui().luckySpinControl));
  // Compared by address: the wheel screen has to work on the configuration's own wheel data, not
  // on a copy of it.
  EXPECT_EQ(Ui().luckySpinControl->model(), &spin);
}

TEST_F(PopupTest, TheTopPrizePopupEquipsTheItemAndRunsTheWin) {
  Use({});
  StartLevel(0);
  PlayerItemsManager& items = *GameConfig::playerData().itemsManager();
  const ItemData* hat = GameConfig::gameData().GetItem("hat2");
  // The popup is called up directly here, without a chest. In play the chest adds the item as it
  // opens, so the test does that step itself.
  items.AddItem(hat, true);
  Manager().ShowItemUnlocked(hat, UNLOCK_TYPE::TOP_PRIZE);
  Frames(1);
  ASSERT_TRUE(Click("UseIt"));
  Frames(1);
  EXPECT_TRUE(items.IsOpenningItem("hat2") || GameConfig::playerData().ToJsonText().find("hat2") != std::string::npos);
  // A win ends on the gift screen when the unlocking item reaches 100 percent and on the victory
  // screen otherwise, so either one proves that the win ran.
  EXPECT_TRUE(Shown(Ui().victoryCtrl) || Shown(Ui().giftControl));
}

class RatePopupTest : public PopupTest {
 protected:
  // Calls the popup up through the manager, so no fifth level has to be won first. The returned
  // reference points into the level scene loaded here.
  RateUsPopup& ShowPopup() {
    Use({});
    StartLevel(0);
    Manager().ShowRatePopup();
    Frames(1);
    auto* popup = &As<RateUsPopup>(Ui().ratePopup);

    return *popup;
  }
  // Stars are numbered from 1 for the caller and stored from 0, so star 3 is element 2. The click
  // handler is called directly, with no screen position involved.
  static void Tap(RateUsPopup& popup, int star) {
    eng::PointerEvent e;
    popup.starTrans[static_cast<std::size_t>(star - 1)]->OnPointerClick(e);
  }
};

TEST_F(RatePopupTest, TappingAStarLightsItAndTheOnesBefore) {
  RateUsPopup& popup = ShowPopup();
  for (const auto& star : popup.starTrans) EXPECT_FALSE(star->active());
  Tap(popup, 3);
  EXPECT_EQ(popup.numberStar, 3);
  // After a tap on star 3, elements 0, 1 and 2 must be lit and elements 3 and 4 dark.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(popup.starTrans[static_cast<std::size_t>(i)]->active(), i < 3) << i;
  EXPECT_TRUE(Must(popup.starTrans[0]->GetComponent<eng::Image>()).sprite == popup.starTrans[0]->yellow);
  EXPECT_TRUE(Must(popup.starTrans[4]->GetComponent<eng::Image>()).sprite == popup.starTrans[4]->white);
  Shot("rate_us");
}

TEST_F(RatePopupTest, ThreeStarsCloseWithoutOpeningTheStore) {
  RateUsPopup& popup = ShowPopup();
  // Three is the highest rating that stays away from the store; the next test shows that four
  // opens it.
  Tap(popup, 3);
  ASSERT_TRUE(Click("RateButton"));
  EXPECT_FALSE(popup.gameObject().activeSelf());
  EXPECT_TRUE(urls_->opened.empty());
  EXPECT_FALSE(GameConfig::playerData().rated);
}

TEST_F(RatePopupTest, FourStarsOpenTheStorePageAndMarkTheProfileRated) {
  RateUsPopup& popup = ShowPopup();
  Tap(popup, 4);
  ASSERT_TRUE(Click("RateButton"));
  // Asserted rather than expected, because the next check reads the first entry and would run past
  // the end of an empty list.
  ASSERT_EQ(urls_->opened.size(), 1u);
  EXPECT_EQ(urls_->opened[0],
            "https://play.google.com/store/apps/details?id=" + std::string(eng::ApplicationIdentifier()));
  EXPECT_TRUE(GameConfig::playerData().rated);
  // Looks in the stored text as well as in memory: the press itself has to save the profile, or
  // the rating would be lost on the next start.
  EXPECT_NE(eng::Prefs::Get().GetString(PlayerData::SAVE_KEY, "").find("\"rated\":true"), std::string::npos);
  EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(RatePopupTest, RatingWithoutATapSendsTheStartingValueAndLaterJustCloses) {
  RateUsPopup& popup = ShowPopup();
  ASSERT_TRUE(Click("LaterButton"));
  EXPECT_FALSE(popup.gameObject().activeSelf());
  EXPECT_TRUE(urls_->opened.empty());
  Manager().ShowRatePopup();
  Frames(1);
  ASSERT_TRUE(Click("RateButton"));  // five stars unless a star is tapped
  EXPECT_EQ(urls_->opened.size(), 1u);
}

struct AddressCase {
  const char* pattern;
  const char* appId;
  const char* address;  // empty: refused
};

// Needs no level scene, since the address is formed by a static function from its two arguments
// alone.
class StoreAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(StoreAddressTest, OnlyPlainHttpsAddressesAreFormed) {
  EXPECT_EQ(AppRating::StoreAddress(GetParam().pattern, GetParam().appId), GetParam().address);
}

// Each {0} is replaced by the identifier, even when it occurs twice. An address without {0} is
// used as it stands, so an empty identifier does no harm there, while a pattern with {0} is
// refused for an empty identifier or one holding "&". Other schemes than https and an address with
// a space are refused too.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreAddressTest,
    ::testing::Values(AddressCase{AppRating::kDefaultStorePage, "com.example.game",
                                  "https://play.google.com/store/apps/details?id=com.example.game"},
                      AddressCase{"https://store.example/app/{0}?ref={0}", "a.b",
                                  "https://store.example/app/a.b?ref=a.b"},
                      AddressCase{"http://play.google.com/store/apps/details?id={0}", "a.b", ""},
                      AddressCase{"javascript:alert({0})", "a.b", ""}, AddressCase{"file:///etc/{0}", "a.b", ""},
                      AddressCase{"https://store.example/{0} --flag", "a.b", ""},
                      // The store page itself, with no place for the identifier: used as it is.
                      AddressCase{"https://store.example/app", "a.b", "https://store.example/app"},
                      AddressCase{"https://store.example/app", "", "https://store.example/app"},
                      AddressCase{"http://store.example/app", "a.b", ""},
                      AddressCase{AppRating::kDefaultStorePage, "a.b&x=1", ""},
                      AddressCase{AppRating::kDefaultStorePage, "", ""}));

TEST_F(PopupTest, AnAddressThatIsNotAllowedIsNeverOpened) {
  // The override goes in before the component is added, so the component meets this address when
  // it starts. It is turned down for its http scheme, like the http rows of the table.
  eng::Resources::Override(AppRating::kStorePageResource, "http://evil.example/{0}");
  eng::GameObject& o = world().CreateObject("Rating");
  auto& rating = o.AddComponent<AppRating>();
  Frames(1);
  EXPECT_TRUE(rating.url().empty());
  // With an empty address, Open has to do nothing at all, not hand an empty string to the opener.
  rating.Open();
  EXPECT_TRUE(urls_->opened.empty());
}

}  // namespace
