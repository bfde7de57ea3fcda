/*
 * Turns a text tile map into a checked template, and a template into scene objects. Load reads the
 * text and hands it to Parse, which returns a RoomTemplate only when tiles, origin and links pass
 * its checks. Instantiate leans on those checks: it walks the grid once for merged wall and floor
 * runs, again for vents, key spots and doors, and then hangs the link objects. Its passes go
 * through At and TileCenter, which need the padded map and the origin to be set first.
 */
#include "MainGame/RoomTemplate.h"

#include <algorithm>
#include <cmath>

#include "MainGame/MainRoomLink.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using eng::Color;
using eng::ShapeRenderer;

// The raw JSON shape. The origin stays a plain list so that Parse can tell an absent or empty one,
// a proper pair and a wrong count apart.
struct RoomFile {
  std::vector<std::string> map;
  std::vector<float> origin;
  std::vector<RoomLinkPoint> links;
  template <class V>
  void Fields(V& v) {
    v("map", map);
    v("origin", origin);
    v("links", links);
  }
};

bool IsKnown(char c) { return std::string_view("#. VKDOL").find(c) != std::string_view::npos; }
// Vents, key spots and doors count as floor too, so the floor strip runs on underneath them.
bool IsFloor(char c) { return c != '#' && c != ' '; }

ShapeRenderer& Shape(eng::GameObject& o, ShapeRenderer::Shape shape, eng::Vec2 size, Color color, int layer,
                     int order = 0) {
  auto& r = o.AddComponent<ShapeRenderer>(shape, size, color);
  r.sortingLayer = layer;
  r.sortingOrder = order;
  return r;
}

}  // namespace

std::optional<RoomTemplate> RoomTemplate::Parse(std::string name, std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<RoomTemplate> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  RoomFile file;
  if (!eng::json::Deserialize(text, file)) return fail("not a JSON object");
  if (file.map.empty()) return fail("no map");
  RoomTemplate t;
  t.name = std::move(name);
  t.map = file.map;
  t.rows = static_cast<int>(t.map.size());
  for (const auto& row : t.map) t.cols = std::max(t.cols, static_cast<int>(row.size()));
  // Pads short rows with outside tiles to make the map rectangular: rows of 3 and 5 characters
  // both end up 5 wide. At checks columns against cols only, so without this it would index past
  // the end of a short row.
  for (auto& row : t.map) row.resize(static_cast<std::size_t>(t.cols), ' ');
  // Runs after the padding because At relies on it. The row in the message counts from 0, while
  // the link number further down counts from 1.
  for (int r = 0; r < t.rows; ++r)
    for (int c = 0; c < t.cols; ++c)
      if (!IsKnown(t.At(c, r)))
        return fail(std::string("unknown tile '") + t.At(c, r) + "' at row " + std::to_string(r));
  // A map of 10 columns and 6 rows without an origin gets (5, 6). These are tile corners, not tile
  // indices, so row 6 is the lower edge of the last row.
  if (file.origin.empty()) {
    t.originCol = static_cast<float>(t.cols) * 0.5f;
    t.originRow = static_cast<float>(t.rows);
  } else if (file.origin.size() == 2) {
    t.originCol = file.origin[0];
    t.originRow = file.origin[1];
  } else {
    return fail("origin is not [col, row]");
  }
  // Instantiate reads three coordinates from each link without looking at the count, so a short
  // list has to be turned down here.
  for (std::size_t i = 0; i < file.links.size(); ++i) {
    const auto& link = file.links[i];
    if (link.position.size() != 3 || !std::isfinite(link.rotation))
      return fail("link " + std::to_string(i + 1) + " needs a position [x, y, z] and a rotation");
  }
  t.links = file.links;
  return t;
}

std::optional<RoomTemplate> RoomTemplate::Load(const std::string& path, std::string* error) {
  const auto text = eng::Resources::LoadText(path);
  if (!text) {
    if (error) *error = "no room template \"" + path + "\"";
    return std::nullopt;
  }
  // The template is named after the last path segment: "Map/Room 2" gives "Room 2". Instantiate
  // passes that name on to the room object.
  const auto slash = path.rfind('/');
  // Parse writes its reason into a local string so that the path can be put in front of it, and so
  // that a null error pointer needs no special case.
  std::string why;
  auto room = Parse(slash == std::string::npos ? path : path.substr(slash + 1), *text, &why);
  if (!room && error) *error = "room template \"" + path + "\": " + why;
  return room;
}

// Rows grow downward in the text while z grows toward the far edge, so the row is subtracted. With
// origin (5, 6), tile (0, 0) lies at x = 0.5 - 5 = -4.5 and z = 6 - 0 - 0.5 = 5.5.
eng::Vec3 RoomTemplate::TileCenter(int col, int row) const {
  return {static_cast<float>(col) + 0.5f - originCol, 0, originRow - static_cast<float>(row) - 0.5f};
}

char RoomTemplate::At(int col, int row) const {
  // Everything beyond the map reads as outside, which lets callers probe the neighbours of an edge
  // tile without a bounds check.
  if (row < 0 || row >= rows || col < 0 || col >= cols) return ' ';
  return map[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

eng::GameObject& RoomTemplate::Instantiate(eng::World& world, eng::Transform* parent, eng::Vec3 position,
                                           eng::Quat rotation) const {
  eng::World::BuildScope scope(world);
  eng::GameObject& room = world.CreateObject(name, parent);
  room.transform().SetPosition(position);
  room.transform().SetRotation(rotation);
  // Runs of one kind of tile along a row become one shape each.
  for (int r = 0; r < rows; ++r) {
    // The loop header has no step: the body moves on by one for an outside tile and by the run's
    // width otherwise.
    for (int c = 0; c < cols;) {
      const char ch = At(c, r);
      const bool wall = ch == '#';
      if (!wall && !IsFloor(ch)) {
        ++c;
        continue;
      }
      // Grows the run while the next tile is of the same kind, wall or floor; an outside tile ends
      // both. In "##.V" the first run is a wall 2 wide and the second a floor 2 wide that includes
      // the vent.
      int w = 1;
      while (c + w < cols && (At(c + w, r) == '#') == wall && IsFloor(At(c + w, r)) == !wall) ++w;
      // The midpoint of the first and last tile centres. A run of 4 from column 0 has centres at
      // 0.5 and 3.5, so its middle is 2.0, less the origin column.
      const eng::Vec3 centre = (TileCenter(c, r) + TileCenter(c + w - 1, r)) * 0.5f;
      eng::GameObject& run = world.CreateObject(wall ? "Wall" : "Floor", &room.transform());
      run.transform().SetLocalPosition(centre);
      if (wall) {
        auto& top = Shape(run, ShapeRenderer::Shape::Rect, {static_cast<float>(w), 1}, Color::Rgb(58, 66, 88), 3);
        top.outlineWidth = 0.06f;
        top.outlineColor = Color::Rgb(34, 38, 52);
      } else {
        Shape(run, ShapeRenderer::Shape::Rect, {static_cast<float>(w), 1}, Color::Rgb(148, 156, 172), 0);
      }
      c += w;
    }
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const char ch = At(c, r);
      if (ch == 'V') {
        eng::GameObject& v = world.CreateObject("Vent", &room.transform());
        v.transform().SetLocalPosition(TileCenter(c, r));
        auto& frame = Shape(v, ShapeRenderer::Shape::RoundedRect, {0.9f, 0.7f}, Color::Rgb(110, 118, 132), 1);
        frame.outlineWidth = 0.05f;
        frame.outlineColor = Color::Rgb(40, 44, 56);
      } else if (ch == 'K') {
        eng::GameObject& k = world.CreateObject("KeySpot", &room.transform());
        k.transform().SetLocalPosition(TileCenter(c, r));
        Shape(k, ShapeRenderer::Shape::Ellipse, {0.5f, 0.5f}, Color::Rgb(255, 230, 120), 1);
      } else if (ch == 'D' || ch == 'O' || ch == 'L') {
        eng::GameObject& d = world.CreateObject("Door", &room.transform());
        d.transform().SetLocalPosition(TileCenter(c, r));
        // A wall to the left or right means that the door fills a gap in a wall running along x,
        // as in "#D#", so it is drawn 1 wide and 0.35 deep. Otherwise the two sizes swap.
        const bool acrossX = At(c - 1, r) == '#' || At(c + 1, r) == '#';
        const eng::Vec2 size = acrossX ? eng::Vec2{1.0f, 0.35f} : eng::Vec2{0.35f, 1.0f};
        const Color look = ch == 'L'   ? Color::Rgb(150, 60, 60)
                           : ch == 'O' ? Color::Rgb(232, 190, 60, 120)
                                       : Color::Rgb(232, 190, 60);
        // Doors share layer 3 with the walls; order 1 against the walls' 0 settles which of the
        // two comes later.
        Shape(d, ShapeRenderer::Shape::Rect, size, look, 3, 1);
      }
    }
  }
  if (!links.empty()) {
    eng::GameObject& holder = world.CreateObject("Links", &room.transform());
    holder.AddComponent<MainRoomLink>();
    for (std::size_t i = 0; i < links.size(); ++i) {
      // Numbered from 1 in file order, the same numbers that Parse uses in its link errors.
      eng::GameObject& link = world.CreateObject("Link" + std::to_string(i + 1), &holder.transform());
      // Parse guarantees the three coordinates. Links is a public member, so a template filled in
      // by hand must keep to that too.
      link.transform().SetLocalPosition({links[i].position[0], links[i].position[1], links[i].position[2]});
      link.transform().SetLocalRotation(eng::Quat::AngleAxis(links[i].rotation, eng::Vec3::Up()));
      // A small arrow-like marker, pointing the way a room hung here faces.
      auto& mark = Shape(link, ShapeRenderer::Shape::Polygon, {1, 1}, Color::Rgb(90, 230, 200), 4);
      mark.SetPoints({{-0.3f, -0.15f}, {0.3f, -0.15f}, {0, 0.35f}});
      mark.affectedByAmbient = false;
    }
  }
  return room;
}
