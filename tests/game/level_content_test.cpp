// The thirty shipped levels: each layout must load, agree with its task
// schedule, and be playable on its tile grid (closed hull, everything
// reachable, doors in doorways, crewmates never sent behind a locked door).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Level/LevelLayout.h"
#include "Models/TasksData.h"
#include "engine/core/Resources.h"

namespace {

constexpr int kLevelCount = 30;

struct Tile {
  int col = 0, row = 0;
  bool operator<(const Tile& o) const { return row != o.row ? row < o.row : col < o.col; }
};

std::string Where(Tile t) { return std::to_string(t.col) + "," + std::to_string(t.row); }

// Tiles of one kind in reading order, the order in which the game numbers
// task points and hands out crewmate schedules.
std::vector<Tile> TilesOf(const game::LevelLayout& l, char kind) {
  std::vector<Tile> out;
  for (int r = 0; r < l.rows; ++r)
    for (int c = 0; c < l.cols; ++c)
      if (l.At(c, r) == kind) out.push_back({c, r});
  return out;
}

bool IsDoor(char c) { return c == 'D' || c == 'O' || c == 'L'; }

// Four-neighbour flood fill over the tiles `passable` accepts.
template <class Passable>
std::set<Tile> Flood(const game::LevelLayout& l, Tile from, Passable passable) {
  std::set<Tile> seen{from};
  std::vector<Tile> todo{from};
  constexpr std::array<std::pair<int, int>, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  while (!todo.empty()) {
    const Tile t = todo.back();
    todo.pop_back();
    for (auto [dc, dr] : kSteps) {
      const Tile n{t.col + dc, t.row + dr};
      if (passable(l.At(n.col, n.row)) && seen.insert(n).second) todo.push_back(n);
    }
  }
  return seen;
}

bool Walkable(char c) { return c != '#' && c != ' '; }
bool WalkableForCrew(char c) { return Walkable(c) && c != 'L'; }

class LevelContentTest : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    const std::string previous = eng::Resources::Root();
    eng::Resources::ClearOverrides();
    eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
    tasks_ = TasksData::Load();
    for (int n = 1; n <= kLevelCount; ++n) {
      auto text = eng::Resources::LoadText("Levels/Level_" + std::to_string(n));
      texts_[static_cast<std::size_t>(n - 1)] = text.value_or("");
    }
    eng::Resources::SetRoot(previous);
  }
  static void TearDownTestSuite() { tasks_.reset(); }

  void SetUp() override {
    const int n = GetParam();
    const std::string& text = texts_[static_cast<std::size_t>(n - 1)];
    ASSERT_FALSE(text.empty()) << "no resource Levels/Level_" << n;
    std::string error;
    auto parsed = game::ParseLevelLayout(text, &error);
    ASSERT_TRUE(parsed.has_value()) << error;
    layout_ = std::move(*parsed);
    ASSERT_NE(tasks_, nullptr) << "GameData/tasksdata did not load";
    schedule_ = tasks_->GetLevel(n - 1);
    ASSERT_NE(schedule_, nullptr) << "no schedule for level " << n;
  }

  const game::LevelLayout& layout() const { return layout_; }

  inline static std::unique_ptr<TasksData> tasks_;
  inline static std::array<std::string, kLevelCount> texts_;
  game::LevelLayout layout_;
  const TaskData* schedule_ = nullptr;
};

TEST_P(LevelContentTest, ScheduleMatchesTheMap) {
  EXPECT_EQ(schedule_->id, GetParam());
  ASSERT_EQ(schedule_->tasksDuration.size(), layout().tasks.size()) << "one duration per task point";
  for (float d : schedule_->tasksDuration) EXPECT_GT(d, 0.0f);
  ASSERT_EQ(schedule_->crewmates.size(), layout().crewmates.size()) << "one order list per crewmate";
  const int taskCount = static_cast<int>(layout().tasks.size());
  for (std::size_t i = 0; i < schedule_->crewmates.size(); ++i) {
    const auto& orders = schedule_->crewmates[i].taskOrders;
    EXPECT_FALSE(orders.empty()) << "crewmate " << i << " would end its tasks on the first frame";
    for (int k : orders) EXPECT_TRUE(k >= 0 && k < taskCount) << "crewmate " << i << " visits task point " << k;
  }
}

// Once every crewmate has finished, each stands at its last task point for
// good. Two that end in sight of each other could never both be killed
// without the cleaning skill: the second would always find the first.
TEST_P(LevelContentTest, CrewmatesFinishOutOfSightOfOneAnother) {
  constexpr float kApart = 5.5f;  // sight (4 m) plus both bodies and a margin
  std::vector<eng::Vec3> ends;
  for (const auto& c : schedule_->crewmates)
    if (!c.taskOrders.empty() && c.taskOrders.back() < static_cast<int>(layout().tasks.size()))
      ends.push_back(layout().tasks[static_cast<std::size_t>(c.taskOrders.back())]);
  for (std::size_t a = 0; a < ends.size(); ++a)
    for (std::size_t b = a + 1; b < ends.size(); ++b)
      EXPECT_GE(eng::Distance(ends[a], ends[b]), kApart) << "crewmates " << a << " and " << b << " end side by side";
}

TEST_P(LevelContentTest, HasTitleColoursAndTheFixturesOfALevel) {
  EXPECT_FALSE(layout().title.empty());
  const std::set<std::string> palette{"red",   "blue",  "green", "pink",  "orange", "yellow",
                                      "black", "white", "purple", "brown", "cyan",  "lime"};
  ASSERT_EQ(layout().crewmateColors.size(), layout().crewmates.size()) << "one colour per crewmate";
  for (const auto& c : layout().crewmateColors) EXPECT_TRUE(palette.count(c)) << "unknown colour " << c;
  EXPECT_EQ(TilesOf(layout(), 'P').size(), 1u) << "exactly one impostor start";
  EXPECT_GE(layout().vents.size(), 2u) << "a vent needs another vent to lead to";
  EXPECT_GE(layout().keySpots.size(), 1u);
  EXPECT_GE(layout().crewmates.size(), 1u);
}

TEST_P(LevelContentTest, HullIsClosedAndEveryTileReachable) {
  for (int r = 0; r < layout().rows; ++r) {
    for (int c = 0; c < layout().cols; ++c) {
      if (!layout().Walkable(c, r)) continue;
      bool open = false;  // outside the map reads as ' ' too
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) open = open || layout().At(c + dc, r + dr) == ' ';
      EXPECT_FALSE(open) << "walkable tile " << Where({c, r}) << " touches the outside";
    }
  }
  const auto start = TilesOf(layout(), 'P');
  ASSERT_EQ(start.size(), 1u);
  const auto reached = Flood(layout(), start[0], Walkable);
  for (int r = 0; r < layout().rows; ++r) {
    for (int c = 0; c < layout().cols; ++c) {
      if (layout().Walkable(c, r)) {
        EXPECT_TRUE(reached.count({c, r})) << "tile " << Where({c, r}) << " cannot be reached";
      }
    }
  }
}

TEST_P(LevelContentTest, DoorsFillOneTileGapsWithNothingCrowdingThem) {
  auto wall = [&](int c, int r) { return layout().At(c, r) == '#'; };
  for (int r = 0; r < layout().rows; ++r) {
    for (int c = 0; c < layout().cols; ++c) {
      if (!IsDoor(layout().At(c, r))) continue;
      const bool inRowOfWall = wall(c - 1, r) && wall(c + 1, r) && layout().Walkable(c, r - 1) && layout().Walkable(c, r + 1);
      const bool inColumnOfWall = wall(c, r - 1) && wall(c, r + 1) && layout().Walkable(c - 1, r) && layout().Walkable(c + 1, r);
      EXPECT_TRUE(inRowOfWall || inColumnOfWall) << "door " << Where({c, r}) << " is not in a one-tile doorway";
      for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
          const char n = layout().At(c + dc, r + dr);
          EXPECT_TRUE(n != 'T' && n != 'C' && n != 'V')
              << "'" << n << "' at " << Where({c + dc, r + dr}) << " crowds the door at " << Where({c, r});
        }
      }
    }
  }
}

TEST_P(LevelContentTest, EveryTaskPointReachableFromEverySpawnPastLockedDoors) {
  const auto tasks = TilesOf(layout(), 'T');
  for (Tile spawn : TilesOf(layout(), 'C')) {
    const auto reached = Flood(layout(), spawn, WalkableForCrew);
    for (std::size_t k = 0; k < tasks.size(); ++k)
      EXPECT_TRUE(reached.count(tasks[k])) << "task point " << k << " at " << Where(tasks[k])
                                           << " is out of reach of the crewmate at " << Where(spawn);
  }
}

INSTANTIATE_TEST_SUITE_P(LevelContent, LevelContentTest, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& level) { return "Level_" + std::to_string(level.param); });

TEST(LevelContentSchedule, CoversExactlyTheThirtyLevelsInOrder) {
  const std::string previous = eng::Resources::Root();
  eng::Resources::ClearOverrides();
  eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
  const auto tasks = TasksData::Load();
  const bool extraLevel = eng::Resources::LoadText("Levels/Level_" + std::to_string(kLevelCount + 1)).has_value();
  eng::Resources::SetRoot(previous);
  ASSERT_NE(tasks, nullptr);
  ASSERT_EQ(tasks->levels.size(), static_cast<std::size_t>(kLevelCount));
  for (int i = 0; i < kLevelCount; ++i) EXPECT_EQ(tasks->levels[static_cast<std::size_t>(i)].id, i + 1);
  EXPECT_FALSE(extraLevel) << "a level file past the last scheduled level";
}

}  // namespace
