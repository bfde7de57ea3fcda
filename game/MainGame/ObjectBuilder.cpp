/*
 * Assembles a map from room templates under one parent. BuildMainRoom has to succeed first,
 * because it finds the link points that BuildRoom looks up by number. BuildRoom checks its
 * arguments, places and turns a copy, then records the result in a RoomData and in otherRooms.
 * Errors go through Fail, which both logs the reason and hands it to the caller.
 */
#include "MainGame/ObjectBuilder.h"

#include "MainGame/EulerAngles.h"
#include "MainGame/MainRoomLink.h"
#include "MainGame/RoomData.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {
bool Fail(std::string* error, std::string why) {
  eng::Log::Error(why);
  if (error) *error = std::move(why);
  return false;
}
}  // namespace

std::optional<RoomTemplate> ObjectBuilder::LoadRoom(int index, std::string* error) const {
  const std::string path = index == 0 ? "Map/Main Room" : "Map/Room " + std::to_string(index);
  return RoomTemplate::Load(path, error);
}

bool ObjectBuilder::BuildMainRoom(std::string* error) {
  if (!map) return Fail(error, "The builder has no map to build under");
  std::string why;
  const auto room = LoadRoom(0, &why);
  if (!room) return Fail(error, why);
  eng::GameObject& clone = room->Instantiate(world(), map.Get(), eng::Vec3{}, eng::Quat::Identity());
  mainRoomLink = eng::Ref<MainRoomLink>(clone.GetComponentInChildren<MainRoomLink>());
  if (!mainRoomLink) return Fail(error, "The main room template has no link points");
  return true;
}

bool ObjectBuilder::BuildRoom(int indexRoom, int linkIndex, bool flip, std::string roomTag, std::string* error) {
  if (!map) return Fail(error, "The builder has no map to build under");
  if (!mainRoomLink) return Fail(error, "Build the main room before room " + std::to_string(indexRoom));
  eng::Transform* link = mainRoomLink->GetLinkByIndex(linkIndex);
  if (!link)
    return Fail(error, "Link " + std::to_string(linkIndex) + " is out of range: the main room has links 1 to " +
                           std::to_string(mainRoomLink->linkCount()));
  // The length of rotations sets how many rooms are allowed: with four entries, room 5 is refused
  // even if its template exists, so a new room needs an entry there too.
  if (indexRoom < 1 || indexRoom > static_cast<int>(rotations.size()))
    return Fail(error, "Room " + std::to_string(indexRoom) + " is out of range: rooms are 1 to " +
                           std::to_string(rotations.size()));
  std::string why;
  const auto room = LoadRoom(indexRoom, &why);
  if (!room) return Fail(error, why);

  // The link's world point, taken as a point in the builder's own space.
  const eng::Vec3 at = transform().TransformPoint(link->position());
  eng::GameObject& clone = room->Instantiate(world(), map.Get(), at, link->rotation());
  eng::Transform& t = clone.transform();
  const float turn = static_cast<float>(rotations[static_cast<std::size_t>(indexRoom - 1)]);
  // The extra turn is multiplied on the left, so it goes about the world's up axis on top of the
  // link's own rotation. Room 3 reads entry 2 and gets 180 degrees.
  t.SetRotation(eng::Quat::AngleAxis(turn, eng::Vec3::Up()) * t.rotation());
  if (flip) {
    eng::Vec3 s = t.localScale();
    // Negating x mirrors the room while keeping its size.
    s.x = -s.x;
    t.SetLocalScale(s);
  }
  auto& data = clone.AddComponent<RoomData>();
  // Recorded after the turn, so the saved angles already include the extra one. The mirroring does
  // not show in them and is stored separately as flip.
  data.position = t.position();
  data.rotation = EulerAngles(t.rotation());
  data.id = room->name;
  data.flip = flip;
  data.linkIndex = linkIndex;
  data.roomTag = std::move(roomTag);
  otherRooms.emplace_back(clone);
  return true;
}

void ObjectBuilder::ClearAllAndBuildMainRoom() {
  if (!map) {
    eng::Log::Error("The builder has no map to clear");
    return;
  }
  eng::Log::Info(std::to_string(map->childCount()));
  // Copied first: destroying changes the list of children.
  const std::vector<eng::Transform*> children = map->children();
  for (eng::Transform* child : children) world().Destroy(child->gameObject());
  BuildMainRoom();
}

void ObjectBuilder::ClearOtherRoom() {
  // Rooms already destroyed, for example by ClearAllAndBuildMainRoom, read absent and are skipped.
  for (const auto& room : otherRooms)
    if (room) world().Destroy(*room);
}
