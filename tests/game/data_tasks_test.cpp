/*
 * Checks how the level schedules are parsed, looked up, totalled and printed, and how a bad
 * schedule text is reported. Some tests build the records straight from fixture text or inline
 * JSON; the last one replaces the resource and reads through GameConfig, so it also covers the
 * load path and its error lines.
 */
#include <string>

#include "Config/GameConfig.h"
#include "Models/TasksData.h"
#include "data_support.h"

using datatest::DataTest;
using datatest::Fixture;

namespace {
using TasksTest = DataTest;

TEST_F(TasksTest, SchedulesReadWithOrdersAndDurations) {
  auto tasks = TasksData::FromText(Fixture("tasksdata.json"));
  ASSERT_NE(tasks, nullptr);
  ASSERT_EQ(tasks->levels.size(), 2u);
  const TaskData& first = tasks->levels[0];
  EXPECT_EQ(first.id, 1);
  EXPECT_EQ(first.tasksDuration, (std::vector<float>{2.5f, 4, 1, 5}));
  ASSERT_EQ(first.crewmates.size(), 3u);
  EXPECT_EQ(first.crewmates[0].taskOrders, (std::vector<int>{0, 3, 1}));
  EXPECT_TRUE(first.crewmates[2].taskOrders.empty()) << "a crewmate without tasks";
  // Lookup goes by zero-based position, not by id: index 1 is the second level, while id 1 sits at
  // index 0. The result points into levels itself, and an index outside the list gives null.
  EXPECT_EQ(tasks->GetLevel(1), &tasks->levels[1]);
  EXPECT_EQ(tasks->GetLevel(2), nullptr);
  EXPECT_EQ(tasks->GetLevel(-1), nullptr);
}

// Each entry in taskOrders is an index into tasksDuration, and the total adds that duration once
// per visit. In the mixed case, 2.5 + 5 + 4 for the first crewmate and 5 + 1 for the second make
// 17.5.
TEST_F(TasksTest, TotalTaskTimeCountsEveryVisit) {
  struct Case {
    const char* what;
    const char* level;
    float total;
  };
  const Case cases[] = {
      {"two crewmates at point 3 of 5 s add 10",
       R"({"tasksDuration":[1,1,1,5],"crewmates":[{"taskOrders":[3]},{"taskOrders":[3]}]})", 10},
      {"repeats within one list", R"({"tasksDuration":[3],"crewmates":[{"taskOrders":[0,0,0]}]})", 9},
      {"mixed",
       R"({"tasksDuration":[2.5,4,1,5],"crewmates":[{"taskOrders":[0,3,1]},{"taskOrders":[3,2]},{"taskOrders":[]}]})",
       17.5},
      {"no crewmates", R"({"tasksDuration":[2]})", 0},
      {"only empty lists", R"({"tasksDuration":[2],"crewmates":[{"taskOrders":[]},{}]})", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TaskData level;
    ASSERT_TRUE(eng::json::Deserialize(c.level, level));
    EXPECT_FLOAT_EQ(level.TotalTaskTime(), c.total);
  }
}

TEST_F(TasksTest, VisitsToMissingTaskPointsAreLoggedAndCountNothing) {
  TaskData level;
  ASSERT_TRUE(
      eng::json::Deserialize(R"({"id":7,"tasksDuration":[2,3],"crewmates":[{"taskOrders":[1,2,-1,0]}]})", level));
  eng::LogCapture log;
  // Two durations make only indices 0 and 1 valid, so the visits to 1 and 0 add 3 + 2.
  EXPECT_FLOAT_EQ(level.TotalTaskTime(), 5);
  EXPECT_EQ(log.Count("Level 7 sends a crewmate to task point 2, which it does not have"), 1);
  EXPECT_EQ(log.Count("Level 7 sends a crewmate to task point -1, which it does not have"), 1);
}

TEST_F(TasksTest, LevelPrintsAsItsJson) {
  auto tasks = TasksData::FromText(Fixture("tasksdata.json"));
  EXPECT_EQ(tasks->levels[1].ToString(), R"({"id":2,"tasksDuration":[3.0],"crewmates":[{"taskOrders":[0,0,0]}]})");
  EXPECT_EQ(tasks->levels[0].ToString(),
            R"({"id":1,"tasksDuration":[2.5,4.0,1.0,5.0],"crewmates":[{"taskOrders":[0,3,1]},{"taskOrders":[3,2]},)"
            R"({"taskOrders":[]}]})");
}

TEST_F(TasksTest, MissingOrBrokenSchedulesGiveNoRecordAndAClearError) {
  struct Case {
    std::optional<std::string> text;
    const char* line;
  };
  const Case cases[] = {
      {std::nullopt, "The level schedules \"GameData/tasksdata\" are missing"},
      {"{\"levels\":[", "The level schedules \"GameData/tasksdata\" are unreadable"},
      {"[]", "The level schedules \"GameData/tasksdata\" are unreadable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    eng::Resources::Override("GameData/tasksdata", c.text);
    Relaunch();
    // Capturing starts after the relaunch, so the expected line has to come from the tasksData()
    // call below.
    eng::LogCapture log;
    EXPECT_EQ(GameConfig::tasksData(), nullptr);
    EXPECT_TRUE(log.Contains(c.line));
  }
  // A schedule without levels is readable; it simply has none.
  eng::Resources::Override("GameData/tasksdata", "{}");
  Relaunch();
  ASSERT_NE(GameConfig::tasksData(), nullptr);
  EXPECT_TRUE(GameConfig::tasksData()->levels.empty());
}

}  // namespace
