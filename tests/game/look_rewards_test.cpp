// The screens around a win and a loss: captions that stay on one line clear
// of their art, the win's coins kept under the reward screens, and a scene's
// darkness (a power retry's) not carried into the scenes after it.
#include "Level/UiManager.h"
#include "Models/PlayerData.h"
#include "Utilities/CoinManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

class RewardLooksTest : public GameFixture {};

TEST_F(RewardLooksTest, PopupTitlesStayOnOneLine) {
  Load("Level_1");
  Frames(2);
  eng::Canvas::ForceUpdateCanvases(world());
  for (const char* popup : {"UnlockWeapon", "UnlockSkill"}) {
    eng::GameObject* screen = nullptr;
    for (eng::Transform* c : world().Find("UI")->transform().children())
      if (c->gameObject().name() == popup) screen = &c->gameObject();
    ASSERT_TRUE(screen) << popup;
    screen->SetActive(true);
    eng::Canvas::ForceUpdateCanvases(world());
    const eng::Text* title = nullptr;
    for (eng::Text* t : world().FindObjectsOfType<eng::Text>())
      if (t->text == "NEW WEAPON!" || t->text == "NEW SKILL!") title = t;
    ASSERT_TRUE(title) << popup;
    EXPECT_EQ(title->Lines().size(), 1u) << title->text << " wraps into the art below it";
    screen->SetActive(false);
  }
}

TEST_F(RewardLooksTest, TheWinsCoinsFlyUnderTheRewardScreens) {
  Load("Level_1");
  Frames(2);
  eng::Transform& root = world().Find("UI")->transform();
  int display = -1, gift = -1, victory = -1;
  for (int i = 0; i < root.childCount(); ++i) {
    const std::string& name = root.GetChild(i)->gameObject().name();
    if (name == "InGame") display = i;
    if (name == "Gift") gift = i;
    if (name == "Victory") victory = i;
  }
  ASSERT_GE(display, 0);
  // They fly over the level's display, and so under every screen drawn after it.
  const CoinManager* coins = world().FindObjectOfType<CoinManager>(true);
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins->transform().parent(), root.GetChild(display));
  EXPECT_LT(display, gift) << "drawn before the gift screen, so under its CLAIM button";
  EXPECT_LT(display, victory);
}

TEST_F(RewardLooksTest, APowerRetrysDarknessEndsWithItsLevel) {
  GameConfig::playerData().unlockedGun = true;
  GameConfig::playerData().unlockedSkillClear = true;
  GameConfig::powerRetryMode = true;
  Load("Level_1");
  Frames(2);
  EXPECT_NEAR(eng::RenderSystem::AmbientLight(world()).r, 55.0f / 255, 0.01f) << "the power retry's dark level";
  for (const char* next : {"EjectScene", "ReportScene", "MiniGame"}) {
    GameConfig::powerRetryMode = true;
    Load("Level_1");
    Frames(2);
    Load(next);
    Frames(2);
    EXPECT_NEAR(eng::RenderSystem::AmbientLight(world()).r, 1.0f, 0.01f) << next << " is not darkened";
  }
  GameConfig::powerRetryMode = false;
  Load("Level_1");
  Frames(2);
  EXPECT_NEAR(eng::RenderSystem::AmbientLight(world()).r, 241.0f / 255, 0.01f);
}

}  // namespace
