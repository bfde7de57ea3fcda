// Who is who at a glance: no crewmate of any shipped level wears the
// impostor's red or a colour close to it, and crewmates of one level differ
// in colour and carry a mark that does not rely on colour.
#include <set>

#include "Level/BeanRenderer.h"
#include "Level/CrewColors.h"
#include "Level/CrewPalette.h"
#include "Level/NpcController.h"
#include "Level/PlayerController.h"
#include "Level/PlayerDecorator.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

class CrewLooksTest : public GameFixture {};

TEST(CrewPalette, RedAndUnknownAndRepeatedNamesAreReplaced) {
  struct Case {
    std::vector<std::string> wanted;
    std::size_t count;
  };
  const Case cases[] = {
      {{"red", "blue"}, 2},
      {{"blue", "blue", "blue"}, 3},
      {{"crimson", "red", "red"}, 3},
      {{}, 5},
  };
  for (const Case& c : cases) {
    const auto looks = game::CrewLooks(c.wanted, c.count);
    ASSERT_EQ(looks.size(), c.count);
    std::set<std::string> names;
    for (const auto& l : looks) {
      EXPECT_NE(l.name, "red");
      EXPECT_GE(game::ColorDistance(l.color, eng::Color::Rgb(197, 17, 17)), 30.0f) << l.name;
      EXPECT_NE(l.mark, game::CrewMark::None) << l.name;
      names.insert(l.name);
    }
    EXPECT_EQ(names.size(), c.count) << "every crewmate of a level its own colour";
  }
  // A colour the level asks for and may wear is kept.
  EXPECT_EQ(game::CrewLooks({"green", "white"}, 2)[1].name, "white");
}

TEST(CrewPalette, DistanceIsPerceptual) {
  // Identical colours are 0 apart; black and white about 100.
  EXPECT_NEAR(game::ColorDistance(eng::Color::Rgb(10, 200, 30), eng::Color::Rgb(10, 200, 30)), 0.0f, 0.01f);
  EXPECT_NEAR(game::ColorDistance(eng::Color::Rgb(0, 0, 0), eng::Color::Rgb(255, 255, 255)), 100.0f, 0.5f);
}

TEST_F(CrewLooksTest, NoCrewmateOfAnyLevelLooksLikeTheImpostor) {
  for (int level = 1; level <= 30; ++level) {
    Load("Level_" + std::to_string(level));
    Frames(1);
    const auto crew = world().FindObjectsOfType<NpcController>();
    ASSERT_FALSE(crew.empty()) << "level " << level;
    std::set<std::tuple<int, int, int>> colours;
    std::set<int> marks;
    for (NpcController* npc : crew) {
      const auto* bean = npc->GetComponent<BeanRenderer>();
      ASSERT_TRUE(bean);
      EXPECT_GE(game::ColorDistance(bean->color, eng::Color::Rgb(197, 17, 17)), 30.0f)
          << "level " << level << " " << npc->gameObject().name();
      EXPECT_NE(bean->mark, game::CrewMark::None) << "level " << level;
      colours.insert({static_cast<int>(bean->color.r * 255), static_cast<int>(bean->color.g * 255),
                      static_cast<int>(bean->color.b * 255)});
      marks.insert(static_cast<int>(bean->mark));
    }
    if (crew.size() <= 8) {
      EXPECT_EQ(colours.size(), crew.size()) << "level " << level;
    }
  }
}

}  // namespace

namespace {

// The suit the impostor wears can be any skin of the shop: the crew keeps
// clear of that one, not only of red.
class CrewAgainstSuitTest : public GameFixture {
 protected:
  void Wear(const char* skin) {
    const ItemData* item = GameConfig::gameData().GetItem(skin);
    ASSERT_TRUE(item) << skin;
    PlayerItemsManager* items = GameConfig::playerData().itemsManager();
    ASSERT_TRUE(items);
    items->AddItem(item, true);
    items->UseItem(item);
  }
  eng::Color Worn() { return PlayerController::instance->GetComponent<BeanRenderer>()->color; }
  // Every crewmate and every body at least 30 apart from the impostor's suit.
  void ExpectCrewClearOf(eng::Color suit, const std::string& where) {
    for (NpcController* npc : world().FindObjectsOfType<NpcController>()) {
      EXPECT_GE(game::ColorDistance(npc->GetComponent<BeanRenderer>()->color, suit), 30.0f)
          << where << " " << npc->gameObject().name();
      ASSERT_TRUE(npc->dead);
      EXPECT_GE(game::ColorDistance(npc->dead->GetComponent<BeanRenderer>()->color, suit), 30.0f)
          << where << " body of " << npc->gameObject().name();
    }
  }
};

TEST_F(CrewAgainstSuitTest, TheCrewOfEveryLevelKeepsClearOfTheEquippedSuit) {
  // Yellow, white and blue suits: each is a colour the crew would wear otherwise.
  const struct {
    const char* skin;
    eng::Color color;
  } suits[] = {{"skin5", eng::Color::Rgb(245, 230, 70)},
               {"skin7", eng::Color::Rgb(225, 232, 240)},
               {"skin1", eng::Color::Rgb(30, 70, 230)}};
  for (const auto& s : suits) {
    Wear(s.skin);
    for (int level = 1; level <= 30; ++level) {
      const std::string where = std::string(s.skin) + " level " + std::to_string(level);
      Load("Level_" + std::to_string(level));
      Frames(2);
      ASSERT_TRUE(PlayerController::instance);
      EXPECT_LT(game::ColorDistance(Worn(), s.color), 1.0f) << where << ": the impostor wears the skin";
      ExpectCrewClearOf(s.color, where);
    }
    // The loss scenes: the one ejected is the impostor in its suit, the one
    // who reported is a crewmate clear of it.
    Load("EjectScene");
    Frames(1);
    EXPECT_LT(game::ColorDistance(world().Find("Crewmate")->GetComponent<BeanRenderer>()->color, s.color), 1.0f);
    Load("ReportScene");
    Frames(1);
    EXPECT_GE(game::ColorDistance(world().Find("Crewmate")->GetComponent<BeanRenderer>()->color, s.color), 30.0f)
        << s.skin;
  }
}

TEST_F(CrewAgainstSuitTest, TryingASuitOnInTheShopRepaintsTheCrew) {
  Load("Level_1");
  Frames(2);
  // A suit of the shop's first row in the colour a crewmate of this level wears.
  const char* skin = nullptr;
  eng::Color taken;
  for (NpcController* npc : world().FindObjectsOfType<NpcController>())
    for (const char* s : {"skin1", "skin2", "skin3", "skin4", "skin5"}) {
      eng::Color c;
      ASSERT_TRUE(PlayerDecorator::SkinColor(std::string(s).replace(0, 1, "S"), c));
      if (!skin && game::ColorDistance(c, npc->GetComponent<BeanRenderer>()->color) < 30.0f) {
        skin = s;
        taken = c;
      }
    }
  ASSERT_TRUE(skin) << "no suit of the first row near a crewmate's colour";
  ASSERT_TRUE(Click("ShopButton"));
  Frames(1);
  ASSERT_TRUE(Click("UI/PlayerItems/Panel/ItemsGroups/Tabs/skin"));
  Frames(1);
  ASSERT_TRUE(Click(std::string(skin) + "/itemImage"));
  Frames(2);
  EXPECT_LT(game::ColorDistance(Worn(), taken), 1.0f) << "the impostor tries the suit on";
  ExpectCrewClearOf(Worn(), skin);
}

// The crew is painted again only for a suit visibly apart from the one it
// was painted against, judged against that one even when the suit creeps
// there in steps each too small to see.
TEST(CrewColorsRepaint, OnlyASuitVisiblyApartFromThePaintedOneRepaints) {
  eng::World world;
  auto& impostor = world.CreateObject("Player").AddComponent<BeanRenderer>();
  auto& colors = world.CreateObject("Managers").AddComponent<CrewColors>();
  colors.impostor = eng::Ref<BeanRenderer>(impostor);
  const eng::Color start = eng::Color::Rgb(200, 20, 20);
  const eng::Color step1 = eng::Color::Rgb(201, 20, 20);
  const eng::Color step2 = eng::Color::Rgb(202, 20, 20);
  const eng::Color step3 = eng::Color::Rgb(203, 20, 20);
  ASSERT_LT(game::ColorDistance(start, step1), 1.0f);
  ASSERT_LT(game::ColorDistance(step1, step2), 1.0f);
  ASSERT_LT(game::ColorDistance(step1, step3), 1.0f);
  ASSERT_GT(game::ColorDistance(start, step3), 1.0f);
  struct Frame {
    eng::Color suit;
    eng::Color paintedAgainst;
  };
  const Frame frames[] = {{start, start}, {start, start}, {step1, start}, {step1, start}, {step2, start},
                          {step3, step3}, {step3, step3}, {step1, step3}, {start, start}, {start, start}};
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    impostor.color = frames[i].suit;
    colors.LateUpdate();
    EXPECT_EQ(colors.paintedAgainst(), frames[i].paintedAgainst) << "frame " << i;
  }
  // Painted from outside (the level builds the crew so), the next look
  // judges against that suit.
  colors.Paint(step3);
  colors.LateUpdate();
  EXPECT_EQ(colors.paintedAgainst(), start);
}

}  // namespace
