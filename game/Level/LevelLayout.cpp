#include "Level/LevelLayout.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace game {
namespace {

struct LevelFileRecord {
  std::string title;
  std::vector<std::string> map;
  float crewmateSpeed = 1.5f;
  float cameraSize = 7.0f;
  std::vector<std::string> crewmateColors;
  template <class V>
  void Fields(V& v) {
    v("title", title);
    v("map", map);
    v("crewmateSpeed", crewmateSpeed);
    v("cameraSize", cameraSize);
    v("crewmateColors", crewmateColors);
  }
};

std::string TypeOf(const eng::json::Json& v) { return std::string("a JSON ") + v.type_name(); }

// What in the file's values the game cannot play as written: a map that is
// not a list of rows of one length (a row read as empty would split the ship
// or leave crewmates out of reach), or a setting of the wrong kind. Empty
// when every value is of its kind; keys that are left out keep their
// defaults.
std::string ValueProblem(const eng::json::Json& j) {
  const auto map = j.find("map");
  if (map == j.end() || (map->is_array() && map->empty())) return "no map";
  if (!map->is_array()) return "its map is " + TypeOf(*map) + ", not a list of rows";
  std::size_t width = 0;
  for (std::size_t r = 0; r < map->size(); ++r) {
    const eng::json::Json& row = (*map)[r];
    if (!row.is_string()) return "row " + std::to_string(r) + " of its map is " + TypeOf(row) + ", not a string";
    const std::size_t length = row.get_ref<const std::string&>().size();
    if (length == 0) return "row " + std::to_string(r) + " of its map is empty";
    if (r == 0) width = length;
    if (length != width)
      return "row " + std::to_string(r) + " of its map is " + std::to_string(length) + " tiles long, row 0 is " +
             std::to_string(width);
  }
  for (const char* key : {"crewmateSpeed", "cameraSize"})
    if (const auto it = j.find(key); it != j.end() && !it->is_number())
      return std::string("its ") + key + " is " + TypeOf(*it) + ", not a number";
  if (const auto it = j.find("title"); it != j.end() && !it->is_string())
    return "its title is " + TypeOf(*it) + ", not a string";
  if (const auto it = j.find("crewmateColors"); it != j.end()) {
    if (!it->is_array()) return "its crewmateColors is " + TypeOf(*it) + ", not a list of colour names";
    for (std::size_t i = 0; i < it->size(); ++i)
      if (!(*it)[i].is_string())
        return "colour " + std::to_string(i) + " of its crewmateColors is " + TypeOf((*it)[i]) + ", not a string";
  }
  return {};
}

bool IsDoor(char c) { return c == 'D' || c == 'O' || c == 'L'; }
// The space is in the list, so the padding added to short rows passes as a known tile.
bool IsKnown(char c) { return std::string_view("#. TCPVKDOL").find(c) != std::string_view::npos; }

// Greedy merge of tiles that satisfy `pred` into rectangles: runs along a
// row, then grown downward while the rows below match exactly.
std::vector<TileRect> MergeTiles(const LevelLayout& l, bool (*pred)(const LevelLayout&, int, int)) {
  // Each tile that satisfies pred ends up in exactly one rectangle. With "##." above "###" and
  // pred testing for '#', the first rectangle is 2 x 2 at column 0, row 0; the tile left at column
  // 2, row 1 becomes a 1 x 1 of its own.
  std::vector<std::vector<bool>> used(static_cast<std::size_t>(l.rows),
                                      std::vector<bool>(static_cast<std::size_t>(l.cols)));
  std::vector<TileRect> out;
  for (int r = 0; r < l.rows; ++r) {
    for (int c = 0; c < l.cols; ++c) {
      if (used[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] || !pred(l, c, r)) continue;
      int w = 1;
      while (c + w < l.cols && !used[static_cast<std::size_t>(r)][static_cast<std::size_t>(c + w)] && pred(l, c + w, r))
        ++w;
      int h = 1;
      for (;;) {
        const int rr = r + h;
        if (rr >= l.rows) break;
        bool full = true;
        // The next row is taken only if it is free and matches over the whole width, so a
        // rectangle never overlaps an earlier one.
        for (int k = 0; k < w && full; ++k)
          full = !used[static_cast<std::size_t>(rr)][static_cast<std::size_t>(c + k)] && pred(l, c + k, rr);
        if (!full) break;
        ++h;
      }
      for (int dr = 0; dr < h; ++dr)
        for (int k = 0; k < w; ++k) used[static_cast<std::size_t>(r + dr)][static_cast<std::size_t>(c + k)] = true;
      out.push_back({c, r, w, h});
    }
  }
  return out;
}

// Open space (' ') that cannot be reached from the map's edge lies inside the
// hull, boxed in by walls: drawn as nothing it would show as a black hole in
// the ship (a band of them across a map). It is solid hull: wall.
void FillEnclosedSpace(LevelLayout& l) {
  std::vector<char> outside(static_cast<std::size_t>(l.rows * l.cols), 0);
  std::vector<std::pair<int, int>> todo;
  auto visit = [&](int c, int r) {
    if (c < 0 || r < 0 || c >= l.cols || r >= l.rows || l.At(c, r) != ' ') return;
    char& seen = outside[static_cast<std::size_t>(r * l.cols + c)];
    if (seen) return;
    seen = 1;
    todo.emplace_back(c, r);
  };
  for (int c = 0; c < l.cols; ++c) {
    visit(c, 0);
    visit(c, l.rows - 1);
  }
  for (int r = 0; r < l.rows; ++r) {
    visit(0, r);
    visit(l.cols - 1, r);
  }
  while (!todo.empty()) {
    const auto [c, r] = todo.back();
    todo.pop_back();
    // Spreads to the four side neighbours only: space that touches the outside just at a corner
    // still counts as enclosed.
    visit(c + 1, r);
    visit(c - 1, r);
    visit(c, r + 1);
    visit(c, r - 1);
  }
  for (int r = 0; r < l.rows; ++r)
    for (int c = 0; c < l.cols; ++c)
      if (l.At(c, r) == ' ' && !outside[static_cast<std::size_t>(r * l.cols + c)])
        l.map[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
}

}  // namespace

eng::Vec3 LevelLayout::TileCenter(int col, int row) const {
  // Row 0 is the far edge: larger z. The map is centred on the origin.
  const float x = static_cast<float>(col) - static_cast<float>(cols) * 0.5f + 0.5f;
  // With 4 rows, row 0 lies at z = 1.5 and row 3 at z = -1.5.
  const float z = static_cast<float>(rows) * 0.5f - static_cast<float>(row) - 0.5f;
  return {x, 0, z};
}

char LevelLayout::At(int col, int row) const {
  // Off the map reads as open space, so callers can look at the neighbours of an edge tile without
  // a bounds check of their own.
  if (row < 0 || row >= rows || col < 0 || col >= cols) return ' ';
  return map[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

bool LevelLayout::Walkable(int col, int row) const {
  // Doors count as walkable, even 'L'; LevelNavInputOf adds an obstacle on those that cannot open.
  const char c = At(col, row);
  return c != '#' && c != ' ';
}

std::optional<LevelLayout> ParseLevelLayout(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<LevelLayout> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (const std::string problem = eng::Resources::JsonObjectProblem(text); !problem.empty()) return fail(problem);
  const std::optional<eng::json::Json> j = eng::json::Parse(text);
  if (!j || !j->is_object()) return fail("it is not a JSON object");
  if (const std::string problem = ValueProblem(*j); !problem.empty()) return fail(problem);
  LevelFileRecord file;
  eng::json::FromJson(*j, file);
  // Before anything is sized by it: a huge map must not eat the memory.
  const std::size_t width = file.map.front().size();
  if (file.map.size() > static_cast<std::size_t>(kMaxMapSide) || width > static_cast<std::size_t>(kMaxMapSide))
    return fail("the map is " + std::to_string(width) + " x " + std::to_string(file.map.size()) +
                " tiles, more than the limit of " + std::to_string(kMaxMapSide) + " x " + std::to_string(kMaxMapSide));
  LevelLayout l;
  l.title = file.title;
  l.crewmateSpeed = std::clamp(file.crewmateSpeed, 0.2f, 10.0f);
  l.cameraSize = std::clamp(file.cameraSize, 3.0f, 30.0f);
  l.crewmateColors = file.crewmateColors;
  l.map = std::move(file.map);
  l.rows = static_cast<int>(l.map.size());
  l.cols = static_cast<int>(width);

  bool havePlayer = false;
  for (int r = 0; r < l.rows; ++r) {
    for (int c = 0; c < l.cols; ++c) {
      const char ch = l.At(c, r);
      if (!IsKnown(ch)) {
        const unsigned char u = static_cast<unsigned char>(ch);
        const std::string shown = u >= 0x20 && u < 0x7f ? std::string(1, ch) : "byte " + std::to_string(u);
        return fail("unknown tile '" + shown + "' at row " + std::to_string(r) + ", column " + std::to_string(c));
      }
      const eng::Vec3 p = l.TileCenter(c, r);
      switch (ch) {
        case 'T': l.tasks.push_back(p); break;
        case 'C': l.crewmates.push_back(p); break;
        case 'V': l.vents.push_back(p); break;
        case 'K': l.keySpots.push_back(p); break;
        case 'P':
          if (havePlayer) return fail("two impostor starts");
          l.player = p;
          havePlayer = true;
          break;
        default: break;
      }
      if (IsDoor(ch)) {
        DoorSpot d;
        d.col = c;
        d.row = r;
        d.startsOpen = ch == 'O';
        d.canOpen = ch != 'L';
        // Walls left and right: the door fills a gap in a horizontal wall.
        d.acrossX = l.At(c - 1, r) == '#' || l.At(c + 1, r) == '#';
        l.doors.push_back(d);
      }
    }
  }
  if (!havePlayer) return fail("no impostor start 'P'");
  if (l.crewmates.empty()) return fail("no crewmate spawn 'C'");
  if (l.crewmates.size() > static_cast<std::size_t>(kMaxCrewmates))
    return fail("it has " + std::to_string(l.crewmates.size()) + " crewmate spawns 'C', more than the limit of " +
                std::to_string(kMaxCrewmates));
  FillEnclosedSpace(l);
  l.walls = MergeTiles(l, [](const LevelLayout& m, int c, int r) { return m.At(c, r) == '#'; });
  l.floors = MergeTiles(l, [](const LevelLayout& m, int c, int r) { return m.Walkable(c, r); });
  return l;
}

std::string LevelFile(int levelNumber) { return "Levels/Level_" + std::to_string(levelNumber); }

std::optional<LevelLayout> LoadLevelLayout(int levelNumber, std::string* error) {
  const auto text = eng::Resources::LoadText(LevelFile(levelNumber));
  // Only the missing file is reported here; the other reasons come from ParseLevelLayout.
  if (!text) {
    if (error) *error = "the file is missing";
    return std::nullopt;
  }
  return ParseLevelLayout(*text, error);
}

}  // namespace game
