// stowaway-map: the designers' map tool. It builds a map from the room
// templates under content/Map (the main room, then rooms hung on its links),
// places task points, and prints or writes the map's MapsData JSON and a
// picture of it. Steps run in the order given; outputs are made only once
// every step has succeeded, so a bad step leaves no file behind.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MapTool.h"
#include "Models/Map/MapsData.h"
#include "engine/app/ContentLocation.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

constexpr const char* kUsage =
    "usage: stowaway-map [--content DIR] [--id NAME] STEP... [--print] [--tasks] [--write FILE] [--png FILE]\n"
    "steps, run in order:\n"
    "  --main                       build the main room (again: start over)\n"
    "  --room N,LINK[,flip[,TAG]]   hang room N on link LINK (both from 1), mirrored with flip\n"
    "  --clear-rooms                remove the rooms built so far, keep the main room\n"
    "  --task X,Z                   place a task point at x, z (metres)\n"
    "  --remove-task                take back the last task point\n"
    "  --read FILE                  rebuild the first map of a MapsData file\n"
    "outputs, once every step has succeeded:\n"
    "  --print                      the MapsData JSON on standard output\n"
    "  --tasks                      the task points, one \"x z\" line each\n"
    "  --write FILE                 the MapsData JSON into FILE\n"
    "  --png FILE                   a picture of the map\n";

// One parsed step, stored so that the whole command line is understood before any building starts.
// Room uses index, link, flip and text as the tag, Task uses x and z, and Read uses text as the
// file. The other kinds need only kind.
struct Step {
  enum Kind { Main, Room, ClearRooms, Task, RemoveTask, Read } kind = Main;
  int index = 0, link = 0;
  bool flip = false;
  std::string text;  // tag or file
  float x = 0, z = 0;
};

Step Of(Step::Kind kind) {
  Step s;
  s.kind = kind;
  return s;
}

// Cuts at commas into at most maxParts parts, and the last part keeps any commas left over:
// "2,1,flip,a,b" with 4 ends in "a,b". Empty parts are kept, and an empty string gives one empty
// part, so the result has at least one element.
std::vector<std::string> Split(std::string_view s, std::size_t maxParts) {
  std::vector<std::string> parts;
  while (parts.size() + 1 < maxParts) {
    const auto comma = s.find(',');
    if (comma == std::string_view::npos) break;
    parts.emplace_back(s.substr(0, comma));
    s.remove_prefix(comma + 1);
  }
  parts.emplace_back(s);
  return parts;
}

// The whole string must be a number that fits an int: "2x", " 2", "+2" and the empty string all
// give nullopt. Negative numbers pass, so range is for the builder to judge.
std::optional<int> Int(const std::string& s) {
  int v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<float> Float(const std::string& s) {
  // On an empty string strtof stops where it started, which is also the end, so the test below
  // would accept it as 0.
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  // Text left after the number is refused, and so are nan, inf and anything beyond a million
  // either way.
  if (end != s.c_str() + s.size() || !std::isfinite(v) || std::fabs(v) > 1e6f) return std::nullopt;
  return v;
}

// Returns 2 so that callers can print and leave in one statement. Failed steps and failed outputs
// return 1 instead.
int Usage(const std::string& why) {
  std::cerr << "stowaway-map: " << why << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<Step> steps;
  std::string content, id, writePath, pngPath;
  bool print = false, listTasks = false, haveId = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the flag's value and moves i past it, whatever it looks like, so
    // a value with a leading minus such as "-1,2" works. At the end of the line it returns false
    // and leaves out alone.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    // Help ends the run at once, so arguments after it are not looked at.
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--content") {
      if (!value(content)) return Usage("--content needs a directory");
    } else if (a == "--id") {
      if (!value(id)) return Usage("--id needs a name");
      // Kept apart from id, so that an empty name still counts as given.
      haveId = true;
    } else if (a == "--main") {
      steps.push_back(Of(Step::Main));
    } else if (a == "--room") {
      if (!value(v)) return Usage("--room needs N,LINK[,flip[,TAG]]");
      // Four parts at most, so a tag may itself contain commas.
      const auto parts = Split(v, 4);
      // With fewer than two parts both values stay empty, and a single test below covers short
      // input and bad numbers alike.
      const auto index = parts.size() >= 2 ? Int(parts[0]) : std::nullopt;
      const auto link = parts.size() >= 2 ? Int(parts[1]) : std::nullopt;
      if (!index || !link) return Usage("--room " + v + ": give the room and link numbers, as in --room 2,1");
      Step s = Of(Step::Room);
      s.index = *index;
      s.link = *link;
      if (parts.size() >= 3) {
        if (parts[2] == "flip") {
          // An empty third part means the same as noflip, which lets a tag follow without
          // mirroring: "2,1,,B" hangs room 2 on link 1 with the tag B.
          s.flip = true;
        } else if (parts[2] != "noflip" && !parts[2].empty()) {
          return Usage("--room " + v + ": the third part is flip or noflip, not \"" + parts[2] + "\"");
        }
      }
      if (parts.size() == 4) s.text = parts[3];
      steps.push_back(s);
    } else if (a == "--clear-rooms") {
      steps.push_back(Of(Step::ClearRooms));
    } else if (a == "--task") {
      if (!value(v)) return Usage("--task needs X,Z");
      // Splitting into up to three parts exposes an extra comma: "1,2,3" gives three parts and is
      // refused by the size tests below.
      const auto parts = Split(v, 3);
      const auto x = parts.size() == 2 ? Float(parts[0]) : std::nullopt;
      const auto z = parts.size() == 2 ? Float(parts[1]) : std::nullopt;
      if (!x || !z) return Usage("--task " + v + ": give two numbers, as in --task 2.5,-3");
      Step s = Of(Step::Task);
      s.x = *x;
      s.z = *z;
      steps.push_back(s);
    } else if (a == "--remove-task") {
      steps.push_back(Of(Step::RemoveTask));
    } else if (a == "--read") {
      Step s = Of(Step::Read);
      if (!value(s.text)) return Usage("--read needs a file");
      steps.push_back(s);
    } else if (a == "--print") {
      print = true;
    } else if (a == "--tasks") {
      listTasks = true;
    } else if (a == "--write") {
      if (!value(writePath)) return Usage("--write needs a file");
    } else if (a == "--png") {
      if (!value(pngPath)) return Usage("--png needs a file");
    } else {
      return Usage("unknown argument " + a);
    }
  }
  // Output flags alone are refused here, before the content is searched for.
  if (steps.empty()) return Usage("nothing to build: start with --main or --read FILE");

  eng::Log::SetQuiet(true);  // the tool speaks for itself on standard error
  // An explicit --content skips the search; an empty one counts as not given.
  if (content.empty()) {
    const eng::ContentLocation found =
        eng::FindContentDirectory("STOWAWAY_CONTENT_DIR", STOWAWAY_CONTENT_FROM_BIN, argc > 0 ? argv[0] : "");
    if (found.directory.empty()) return Usage("cannot find the game's content: " + found.problem);
    content = found.directory;
  }
  // The root has to be set before the tool is made, because its constructor registers the room
  // templates, which live in the content.
  eng::Resources::SetRoot(content);
  maptool::MapTool tool;
  if (haveId) tool.mapId = id;
  // The first failing step ends the run before any output. Its number counts steps only, from 1,
  // not arguments: in "--print --main --room 9,9" the room is step 2.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    std::string error;
    bool ok = false;
    switch (s.kind) {
      case Step::Main: ok = tool.BuildMainRoom(error); break;
      case Step::Room: ok = tool.BuildRoom(s.index, s.link, s.flip, s.text, error); break;
      case Step::ClearRooms: ok = tool.ClearRooms(error); break;
      // Task points are placed at height 0, so only x and z are asked for.
      case Step::Task: ok = tool.PlaceTask({s.x, 0, s.z}, error); break;
      case Step::RemoveTask: ok = tool.RemoveTask(error); break;
      case Step::Read:
        ok = tool.Read(s.text, error);
        // Read replaces mapId with the file's own id, so --id is put back and wins wherever it
        // stood on the command line.
        if (ok && haveId) tool.mapId = id;
        break;
    }
    if (!ok) {
      std::cerr << "stowaway-map: step " << i + 1 << ": " << error << "\n";
      return 1;
    }
  }
  // Made once, so --write and --print give the same text.
  const std::string json = tool.Data().ToString();
  std::string error;
  // Files come before standard output, so a failed write or picture ends the run with nothing
  // printed there.
  if (!writePath.empty() && !maptool::MapTool::WriteWhole(writePath, json + "\n", error)) {
    std::cerr << "stowaway-map: " << error << "\n";
    return 1;
  }
  if (!pngPath.empty() && !tool.RenderPng(pngPath, error)) {
    std::cerr << "stowaway-map: " << error << "\n";
    return 1;
  }
  if (print) std::cout << json << "\n";
  if (listTasks) std::cout << tool.TaskLines();
  return 0;
}
