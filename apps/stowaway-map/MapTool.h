#pragma once
// One run of the map tool: a small world holding the map, the room builder and
// the task placer, driven step by step, then written out. Every step reports
// what went wrong instead of building half of it.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/World.h"

class ObjectBuilder;
class TaskBuilder;
class MapsData;

namespace maptool {

class MapTool {
 public:
  MapTool();
  ~MapTool();

  std::string mapId = "Map";

  // Each returns false and sets `error` when it changed nothing.
  bool BuildMainRoom(std::string& error);
  bool BuildRoom(int index, int link, bool flip, const std::string& tag, std::string& error);
  bool ClearRooms(std::string& error);
  bool PlaceTask(eng::Vec3 position, std::string& error);
  bool RemoveTask(std::string& error);
  // Rebuilds the first map of a MapsData file: its id, the main room and its rooms.
  bool Read(const std::string& path, std::string& error);

  // The built map as a MapsData record of one map.
  MapsData Data() const;
  std::string TaskLines() const;
  // Writes `text` to `path` through a temporary file renamed into place, so a
  // failed run never leaves half a file.
  static bool WriteWhole(const std::string& path, const std::string& text, std::string& error);
  // A picture of the map drawn by the game's renderer, written the same way.
  bool RenderPng(const std::string& path, std::string& error);

 private:
  void EndFrame();
  eng::World world_;
  ObjectBuilder* builder_ = nullptr;
  TaskBuilder* tasks_ = nullptr;
  bool haveMainRoom_ = false;
};

}  // namespace maptool
