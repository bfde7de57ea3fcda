/*
 * Builds a map in a small world with the game's own room and task builders, then turns it into a
 * MapsData record, task lines or a PNG. Edits go to one of the two builders, and a successful edit
 * ends by stepping the world, so the next one starts from a settled scene. Read replays a file
 * through the same room calls that single steps use, and Data walks the list those calls leave in
 * the builder, so the two mirror each other. Both file writers fill a temporary file first and
 * share one rename.
 */
#include "MapTool.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "MainGame/MapTemplates.h"
#include "MainGame/ObjectBuilder.h"
#include "MainGame/RoomData.h"
#include "MainGame/TaskBuilder.h"
#include "Models/Map/MapsData.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace maptool {
namespace {

// The temporary file sits beside its target, so the rename stays within one directory. The process
// id keeps two runs writing the same path apart: process 41 writes map.json through
// map.json.tmp-41.
std::string TempNameFor(const std::string& path) { return path + ".tmp-" + std::to_string(::getpid()); }

// Uses the error_code overloads, so a failed rename comes back as false instead of an exception.
// The temporary is then removed, and the message names the path the user gave.
bool RenameInto(const std::string& temp, const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (!ec) return true;
  std::filesystem::remove(temp, ec);
  error = "cannot write " + path;
  return false;
}

}  // namespace

// Rooms and task points get separate parent objects, handed to the builders before any step runs.
// builder_ and tasks_ are plain pointers to components living in world_, so they must not be
// deleted here or used after the world is gone.
MapTool::MapTool() {
  RegisterMapTemplates(world_);
  eng::GameObject& map = world_.CreateObject("Map");
  eng::GameObject& taskParent = world_.CreateObject("Tasks");
  eng::GameObject& tools = world_.CreateObject("Map Tools");
  builder_ = &tools.AddComponent<ObjectBuilder>();
  builder_->map = eng::Ref<eng::Transform>(map.transform());
  tasks_ = &tools.AddComponent<TaskBuilder>();
  tasks_->taskTrans = eng::Ref<eng::Transform>(taskParent.transform());
}

MapTool::~MapTool() = default;

// Steps the world with 0, to finish the frame's work without moving the game on.
void MapTool::EndFrame() { world_.Step(0); }

bool MapTool::BuildMainRoom(std::string& error) {
  // A second main room replaces the first and everything hung on it.
  if (haveMainRoom_) {
    // The rebuild returns no result of its own, so mainRoomLink being set afterwards is what
    // counts as success.
    builder_->ClearAllAndBuildMainRoom();
    // Data walks this list, so it is emptied to keep rooms of the old map out of the new record.
    builder_->otherRooms.clear();
    EndFrame();
    if (!builder_->mainRoomLink) {
      error = "the main room could not be rebuilt";
      return false;
    }
    return true;
  }
  if (!builder_->BuildMainRoom(&error)) return false;
  // Set only after a successful build, so a failed first attempt is tried as a first build again.
  haveMainRoom_ = true;
  EndFrame();
  return true;
}

// Index and link are passed on as given: the builder decides whether they fit, and its message
// goes back to the caller.
bool MapTool::BuildRoom(int index, int link, bool flip, const std::string& tag, std::string& error) {
  if (!builder_->BuildRoom(index, link, flip, tag, &error)) return false;
  EndFrame();
  return true;
}

bool MapTool::ClearRooms(std::string& error) {
  if (!haveMainRoom_) {
    error = "there are no rooms to clear: build the main room first";
    return false;
  }
  // haveMainRoom_ stays set, because the main room survives and new rooms can be hung on it.
  builder_->ClearOtherRoom();
  builder_->otherRooms.clear();
  EndFrame();
  return true;
}

bool MapTool::PlaceTask(eng::Vec3 position, std::string& error) {
  if (!tasks_->CreateTaskPoint(position)) {
    error = "the task point could not be placed";
    return false;
  }
  EndFrame();
  return true;
}

bool MapTool::RemoveTask(std::string& error) {
  if (!tasks_->RemoveLastTaskPoint()) {
    error = "RemoveLastTaskPoint: index -1 is out of range: no task point has been made";
    return false;
  }
  EndFrame();
  return true;
}

// The file is read, parsed and found to hold a map before anything is built, so an unreadable or
// empty file leaves the current map as it was. After that the main room is built or rebuilt, which
// drops the rooms already there.
bool MapTool::Read(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  const auto data = MapsData::FromText(text.str());
  if (!data) {
    error = path + " is not a MapsData JSON object";
    return false;
  }
  if (data->maps.empty()) {
    error = path + " holds no map";
    return false;
  }
  const Map& map = data->maps.front();
  if (!BuildMainRoom(error)) return false;
  mapId = map.id;
  for (std::size_t i = 0; i < map.rooms.size(); ++i) {
    const Room& room = map.rooms[i];
    int index = 0;
    char tail = 0;
    // The extra %c catches anything after the number, so exactly one conversion means a clean id.
    // "Room 12" gives 1 and passes, "Room 12b" gives 2, and "Hall" gives 0.
    if (std::sscanf(room.id.c_str(), "Room %d%c", &index, &tail) != 1) {
      error = path + ": room " + std::to_string(i + 1) + " has the unknown id \"" + room.id + "\"";
      return false;
    }
    if (!BuildRoom(index, room.linkIndex, room.flip, room.tag, error)) {
      error = path + ": room " + std::to_string(i + 1) + ": " + error;
      return false;
    }
  }
  return true;
}

// Rooms keep the builder's order, which is the order Read replays them in. The main room has no
// entry, since Read builds it by itself. Empty references and rooms without RoomData are skipped.
MapsData MapTool::Data() const {
  Map map;
  map.id = mapId;
  for (const auto& room : builder_->otherRooms)
    if (room)
      if (const RoomData* data = room->GetComponent<RoomData>()) map.rooms.push_back(data->GetRoomModel());
  MapsData out;
  out.maps.push_back(std::move(map));
  return out;
}

std::string MapTool::TaskLines() const {
  std::string out;
  for (const auto& t : tasks_->tasks) {
    if (!t) continue;
    const eng::Vec3 p = t->transform().position();
    char line[64];
    // Height is left out. %g prints at most six significant digits and no trailing zeros, so a
    // point at 2.5, -3 becomes "2.5 -3", and two floats fit easily in 64 characters.
    std::snprintf(line, sizeof line, "%g %g\n", static_cast<double>(p.x), static_cast<double>(p.z));
    out += line;
  }
  return out;
}

bool MapTool::WriteWhole(const std::string& path, const std::string& text, std::string& error) {
  const std::string temp = TempNameFor(path);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // Flushing inside the test brings out errors that buffering would hide, such as a full disk.
    // The enclosing block closes the stream before the rename.
    if (!out || !(out << text) || !out.flush()) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      error = "cannot write " + path;
      return false;
    }
  }
  return RenameInto(temp, path, error);
}

bool MapTool::RenderPng(const std::string& path, std::string& error) {
  // Frame everything built: the floor-plane extent of every drawn object.
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  // A renderer counts as its position plus 1 on each side, not its real size: one at x 4, z 2
  // covers x 3 to 5 and z 1 to 3.
  for (eng::Renderer* r : world_.FindObjectsOfType<eng::Renderer>()) {
    const eng::Vec3 p = r->transform().position();
    minX = std::min(minX, p.x - 1);
    maxX = std::max(maxX, p.x + 1);
    minZ = std::min(minZ, p.z - 1);
    maxZ = std::max(maxZ, p.z + 1);
  }
  // With nothing drawn the minimum is still 1e9 and the maximum -1e9, so the frame falls back to
  // the origin.
  if (minX > maxX) minX = maxX = minZ = maxZ = 0;
  auto target = eng::SoftwareTarget::Create(eng::Screen::kWidth, eng::Screen::kHeight);
  if (!target) {
    error = "cannot make an off-screen picture";
    return false;
  }
  eng::RenderSystem render(target->renderer());
  // render is a local that the world now refers to, so it has to be removed before this function
  // returns.
  world_.AddSystem(render);
  eng::GameObject& cam = world_.CreateObject("Main Camera");
  cam.transform().SetPosition({(minX + maxX) * 0.5f, 20, (minZ + maxZ) * 0.5f});
  auto& camera = cam.AddComponent<eng::Camera>();
  const float aspect = static_cast<float>(eng::Screen::kHeight) / static_cast<float>(eng::Screen::kWidth);
  // The size is half the view's height, so half the width is scaled by height over width to
  // compare with it. On a 720 x 1280 screen, a map 18 wide and 20 deep needs max(10, 9 * 1.78 =
  // 16, 3) + 0.5 = 16.5. The 3 keeps a tiny map from filling the picture.
  camera.orthographicSize = std::max({(maxZ - minZ) * 0.5f, (maxX - minX) * 0.5f * aspect, 3.0f}) + 0.5f;
  camera.backgroundColor = eng::Color::Rgb(12, 14, 26);
  render.Render(world_);
  eng::PixelImage picture;
  // The result is kept and tested only after the clean-up, so the system and the camera leave the
  // world on failure too.
  const bool read = target->Read(picture);
  world_.RemoveSystem(render);
  world_.Destroy(cam);
  EndFrame();
  if (!read) {
    error = "cannot read the drawn picture";
    return false;
  }
  const std::string temp = TempNameFor(path);
  if (!eng::ImageIO::SavePng(temp, picture)) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    error = "cannot write " + path;
    return false;
  }
  return RenameInto(temp, path, error);
}

}  // namespace maptool
