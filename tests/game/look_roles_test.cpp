// Who is who at a glance: no crewmate of any shipped level wears the
// impostor's red or a colour close to it, and crewmates of one level differ
// in colour and carry a mark that does not rely on colour.
#include <set>

#include "Art/BeanRenderer.h"
#include "Art/CrewPalette.h"
#include "Level/NpcController.h"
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
