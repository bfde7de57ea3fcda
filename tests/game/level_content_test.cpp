// The thirty shipped levels: each layout must load, agree with its task
// schedule, be playable on its tile grid (closed hull, everything reachable,
// doors in doorways, crewmates never sent past a shut door) and ask of the
// player what the difficulty curve below says: a vent, a door, a detour for a
// key, more and faster crew as the levels go on.
#include <gtest/gtest.h>

#include <array>
#include <map>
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

// The impostor's reach through the tiles `passable` accepts, hopping from any
// vent it reaches to every other vent (a vent trip may end at any of them).
template <class Passable>
std::set<Tile> ReachWithVents(const game::LevelLayout& l, Tile start, Passable passable) {
  std::set<Tile> reach = Flood(l, start, passable);
  const auto vents = TilesOf(l, 'V');
  bool ventReached = false;
  for (Tile v : vents) ventReached = ventReached || reach.count(v);
  if (!ventReached) return reach;
  for (Tile v : vents)
    if (!reach.count(v))
      for (Tile t : Flood(l, v, passable)) reach.insert(t);
  return reach;
}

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
  const std::set<std::string> palette{"red",   "blue",  "green",  "pink",  "orange", "yellow",
                                      "black", "white", "purple", "brown", "cyan",   "lime"};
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
  // Rooms apart from the ship are fine as long as a vent leads there.
  const auto reached = ReachWithVents(layout(), start[0], Walkable);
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
      const bool inRowOfWall =
          wall(c - 1, r) && wall(c + 1, r) && layout().Walkable(c, r - 1) && layout().Walkable(c, r + 1);
      const bool inColumnOfWall =
          wall(c, r - 1) && wall(c, r + 1) && layout().Walkable(c - 1, r) && layout().Walkable(c + 1, r);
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

// A crewmate stops for good at a door shut in its way and can never pass a
// locked one: its schedule stays on its own side of both.
TEST_P(LevelContentTest, EveryCrewmatesScheduleStaysOnItsSideOfShutDoors) {
  const auto tasks = TilesOf(layout(), 'T');
  const auto spawns = TilesOf(layout(), 'C');
  ASSERT_EQ(spawns.size(), schedule_->crewmates.size());
  for (std::size_t i = 0; i < spawns.size(); ++i) {
    const auto reached = Flood(layout(), spawns[i], [](char c) { return Walkable(c) && c != 'L' && c != 'D'; });
    for (int k : schedule_->crewmates[i].taskOrders) {
      if (k < 0 || k >= static_cast<int>(tasks.size())) continue;
      const Tile t = tasks[static_cast<std::size_t>(k)];
      EXPECT_TRUE(reached.count(t)) << "task point " << k << " at " << Where(t) << " is shut off from crewmate " << i
                                    << " at " << Where(spawns[i]);
    }
  }
}

// --- the difficulty curve ----------------------------------------------------------
//
// What each level asks of the player, checked against the map by route search:
//   vent  a crewmate can only be reached through a vent: its rounds stay out
//         of the weapons' reach from anywhere the impostor can walk;
//   door  on foot, a crewmate can only be reached by opening a door shut at
//         the start;
//   keys  every key spot costs a detour: from the start to any crewmate it is
//         never on the way (at least kKeyDetour metres longer, or only by vent).
enum Needs : unsigned { kNothing = 0, kDoor = 1, kVent = 2 };

struct CurveRow {
  int level;
  int crew;
  float speed;
  int shut;    // doors closed at the start ('D')
  int locked;  // doors that never open ('L')
  unsigned needs;
};

constexpr CurveRow kCurve[kLevelCount] = {
    // clang-format off
    { 1, 2, 1.2f, 0, 0, kNothing},
    { 2, 2, 1.3f, 0, 0, kNothing},
    { 3, 2, 1.3f, 0, 0, kNothing},
    { 4, 3, 1.4f, 0, 0, kNothing},
    { 5, 3, 1.5f, 0, 0, kVent},
    { 6, 3, 1.5f, 2, 0, kDoor},
    { 7, 3, 1.6f, 2, 0, kDoor},
    { 8, 3, 1.6f, 0, 1, kVent},
    { 9, 4, 1.7f, 1, 0, kDoor},
    {10, 4, 1.7f, 0, 0, kNothing},
    {11, 4, 1.8f, 0, 1, kNothing},
    {12, 4, 1.8f, 0, 0, kNothing},
    {13, 4, 1.9f, 0, 0, kVent},
    {14, 5, 1.9f, 0, 0, kNothing},
    {15, 5, 2.0f, 1, 1, kDoor},
    {16, 5, 2.0f, 1, 0, kDoor},
    {17, 5, 2.1f, 1, 0, kDoor},
    {18, 5, 2.1f, 0, 0, kVent},
    {19, 5, 2.2f, 0, 1, kNothing},
    {20, 5, 2.2f, 1, 0, kDoor},
    {21, 5, 2.3f, 0, 1, kNothing},
    {22, 6, 2.3f, 0, 0, kVent},
    {23, 6, 2.4f, 0, 0, kNothing},
    {24, 6, 2.4f, 1, 0, kDoor},
    {25, 6, 2.5f, 0, 0, kNothing},
    {26, 7, 2.5f, 1, 0, kDoor},
    {27, 7, 2.5f, 1, 0, kNothing},
    {28, 7, 2.6f, 0, 1, kVent},
    {29, 7, 2.6f, 0, 0, kNothing},
    {30, 7, 2.6f, 1, 1, kNothing},
    // clang-format on
};

constexpr float kKeyDetour = 4.0f;

// Walking distances in metres over the tile grid (four neighbours), through
// the tiles `passable` accepts; -1 where the walk never arrives.
template <class Passable>
std::vector<std::vector<float>> Distances(const game::LevelLayout& l, Tile from, Passable passable) {
  std::vector<std::vector<float>> d(static_cast<std::size_t>(l.rows),
                                    std::vector<float>(static_cast<std::size_t>(l.cols), -1));
  std::vector<Tile> ring{from}, next;
  d[static_cast<std::size_t>(from.row)][static_cast<std::size_t>(from.col)] = 0;
  constexpr std::array<std::pair<int, int>, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  for (float step = 1; !ring.empty(); ++step, ring.swap(next)) {
    next.clear();
    for (Tile t : ring)
      for (auto [dc, dr] : kSteps) {
        const Tile n{t.col + dc, t.row + dr};
        if (!passable(l.At(n.col, n.row))) continue;
        float& slot = d[static_cast<std::size_t>(n.row)][static_cast<std::size_t>(n.col)];
        if (slot >= 0) continue;
        slot = step;
        next.push_back(n);
      }
  }
  return d;
}

float At(const std::vector<std::vector<float>>& d, Tile t) {
  return d[static_cast<std::size_t>(t.row)][static_cast<std::size_t>(t.col)];
}

// Every tile where a crewmate stands or works: its spawn and its task points.
std::vector<std::vector<Tile>> CrewTiles(const game::LevelLayout& l, const TaskData& s) {
  const auto tasks = TilesOf(l, 'T');
  const auto spawns = TilesOf(l, 'C');
  std::vector<std::vector<Tile>> out;
  for (std::size_t i = 0; i < spawns.size() && i < s.crewmates.size(); ++i) {
    std::vector<Tile> tiles{spawns[i]};
    for (int k : s.crewmates[i].taskOrders)
      if (k >= 0 && k < static_cast<int>(tasks.size())) tiles.push_back(tasks[static_cast<std::size_t>(k)]);
    out.push_back(std::move(tiles));
  }
  return out;
}

// Whether some crewmate has a tile that the impostor's walk does not reach.
bool SomeCrewmateOutOfReach(const std::set<Tile>& reach, const std::vector<std::vector<Tile>>& crew) {
  for (const auto& tiles : crew)
    for (Tile t : tiles)
      if (!reach.count(t)) return true;
  return false;
}

bool IsImpostorFloor(char c) { return Walkable(c) && c != 'L'; }

// A crewmate the impostor's walk never brings into reach: every tile of its
// rounds (its spawn, its task points and the walks between them) lies at
// least kClearance from every tile the impostor walks on, shut doors opened.
// The gun strikes from 4 m, through walls too, so a locked door alone does
// not make a vent the way in: distance does.
constexpr float kClearance = 5.5f;  // the gun's 4 m, plus where in a tile each one stands

bool IsCrewFloor(char c) { return Walkable(c) && c != 'L' && c != 'D'; }

// The tiles of a shortest walk from a to b over the crew's floor, a and b included.
std::vector<Tile> WalkTiles(const game::LevelLayout& l, Tile a, Tile b) {
  std::map<Tile, Tile> previous{{a, a}};
  std::vector<Tile> ring{a}, next;
  constexpr std::array<std::pair<int, int>, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  while (!ring.empty() && !previous.count(b)) {
    next.clear();
    for (Tile t : ring)
      for (auto [dc, dr] : kSteps) {
        const Tile n{t.col + dc, t.row + dr};
        if (IsCrewFloor(l.At(n.col, n.row)) && previous.emplace(n, t).second) next.push_back(n);
      }
    ring.swap(next);
  }
  std::vector<Tile> out{b};
  if (!previous.count(b)) return out;
  for (Tile t = b; !(t.col == a.col && t.row == a.row); t = previous[t]) out.push_back(previous[t]);
  return out;
}

bool OutOfReach(const game::LevelLayout& l, const std::set<Tile>& foot, const std::vector<Tile>& rounds) {
  std::vector<Tile> tiles;
  for (std::size_t k = 0; k + 1 < rounds.size(); ++k)
    for (Tile t : WalkTiles(l, rounds[k], rounds[k + 1])) tiles.push_back(t);
  if (rounds.size() == 1) tiles.push_back(rounds[0]);
  for (Tile t : tiles)
    for (Tile u : foot) {
      const float dc = static_cast<float>(t.col - u.col), dr = static_cast<float>(t.row - u.row);
      if (dc * dc + dr * dr < kClearance * kClearance) return false;
    }
  return true;
}

TEST_P(LevelContentTest, AsksWhatTheCurveSaysOfIt) {
  const CurveRow& row = kCurve[GetParam() - 1];
  ASSERT_EQ(row.level, GetParam());
  EXPECT_EQ(layout().crewmates.size(), static_cast<std::size_t>(row.crew));
  EXPECT_FLOAT_EQ(layout().crewmateSpeed, row.speed);
  EXPECT_EQ(TilesOf(layout(), 'D').size(), static_cast<std::size_t>(row.shut)) << "doors shut at the start";
  EXPECT_EQ(TilesOf(layout(), 'L').size(), static_cast<std::size_t>(row.locked)) << "locked doors";

  const Tile start = TilesOf(layout(), 'P').at(0);
  const auto crew = CrewTiles(layout(), *schedule_);
  const auto onFootWithDoors = Flood(layout(), start, IsImpostorFloor);
  const auto onFootPastOpenDoors = Flood(layout(), start, [](char c) { return IsImpostorFloor(c) && c != 'D'; });
  EXPECT_FALSE(SomeCrewmateOutOfReach(ReachWithVents(layout(), start, IsImpostorFloor), crew))
      << "every crewmate can be reached";
  bool needsVent = false;
  for (const auto& rounds : crew) needsVent = needsVent || OutOfReach(layout(), onFootWithDoors, rounds);
  EXPECT_EQ(needsVent, (row.needs & kVent) != 0) << "a crewmate out of reach but for a vent";
  // A door level: on foot, the only way to some crewmate is through a door shut
  // at the start (the gun may still find it through a wall).
  EXPECT_EQ(SomeCrewmateOutOfReach(onFootPastOpenDoors, crew) && !SomeCrewmateOutOfReach(onFootWithDoors, crew),
            (row.needs & kDoor) != 0)
      << "a crewmate that a walk reaches only through a shut door";
}

TEST_P(LevelContentTest, EveryKeySpotIsADetour) {
  const Tile start = TilesOf(layout(), 'P').at(0);
  const auto fromStart = Distances(layout(), start, IsImpostorFloor);
  for (Tile key : TilesOf(layout(), 'K')) {
    if (At(fromStart, key) < 0) continue;  // only by vent: a trip of its own
    const auto fromKey = Distances(layout(), key, IsImpostorFloor);
    for (Tile spawn : TilesOf(layout(), 'C')) {
      if (At(fromStart, spawn) < 0) continue;
      const float detour = At(fromStart, key) + At(fromKey, spawn) - At(fromStart, spawn);
      EXPECT_GE(detour, kKeyDetour) << "the key spot at " << Where(key) << " lies on the way to the crewmate at "
                                    << Where(spawn);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(LevelContent, LevelContentTest, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& level) {
                           return "Level_" + std::to_string(level.param);
                         });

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

// The crew only grows and quickens from one level to the next, and at least
// one level in every five asks for a vent.
TEST(LevelContentCurve, CrewGrowsAndQuickensAndEveryFiveLevelsHoldAVentLevel) {
  for (int i = 1; i < kLevelCount; ++i) {
    EXPECT_GE(kCurve[i].crew, kCurve[i - 1].crew) << "level " << i + 1;
    EXPECT_GE(kCurve[i].speed, kCurve[i - 1].speed) << "level " << i + 1;
  }
  for (int block = 0; block < kLevelCount; block += 5) {
    bool vent = false;
    for (int i = block; i < block + 5; ++i) vent = vent || (kCurve[i].needs & kVent);
    EXPECT_TRUE(vent) << "no vent level among levels " << block + 1 << " to " << block + 5;
  }
}

}  // namespace
