// The designers' map tools: rooms hung on the main room's links, task points
// placed and taken back, and the JSON records of a built map.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MainGame/EulerAngles.h"
#include "MainGame/MainRoomLink.h"
#include "MainGame/MapTemplates.h"
#include "MainGame/ObjectBuilder.h"
#include "MainGame/RoomData.h"
#include "MainGame/TaskBuilder.h"
#include "Models/Map/JSONEx.h"
#include "Models/Map/MapsData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using eng::Vec3;

// Compares each axis on its own, so a failure names the axis that is off. The tolerance of 1e-4
// absorbs the float rounding of turned positions and angles read back from a rotation.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A builder and a task placer in an empty world, reading the shipped room
// templates. The builder sits at the origin unless a test moves it.
class MapToolsTest : public ::testing::Test {
 protected:
  // The resource root is shared by the whole process, so the old one is saved before it is
  // replaced and TearDown puts it back for the tests that follow. Both tools sit on one object but
  // build under separate parents, so the child counts of the map hold rooms only and those of the
  // task parent hold points only.
  void SetUp() override {
    previousRoot_ = eng::Resources::Root();
    eng::Resources::ClearOverrides();
    eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
    RegisterMapTemplates(world);
    eng::GameObject& map = world.CreateObject("Map");
    eng::GameObject& tools = world.CreateObject("Tools");
    builder = &tools.AddComponent<ObjectBuilder>();
    builder->map = eng::Ref<eng::Transform>(map.transform());
    eng::GameObject& taskParent = world.CreateObject("Tasks");
    tasks = &tools.AddComponent<TaskBuilder>();
    tasks->taskTrans = eng::Ref<eng::Transform>(taskParent.transform());
  }
  void TearDown() override { eng::Resources::SetRoot(previousRoot_); }

  eng::Transform& map() const { return *builder->map; }
  // Destroys take effect at the end of a frame.
  void EndFrame() { world.Step(0); }

  // The world owns the objects behind the two raw pointers below. Each test gets a new fixture and
  // so a new world; nothing built in one test reaches the next.
  eng::World world;
  ObjectBuilder* builder = nullptr;
  TaskBuilder* tasks = nullptr;

 private:
  std::string previousRoot_;
};

TEST_F(MapToolsTest, MainRoomStandsAtTheOriginWithItsLinksNumberedFromOne) {
  ASSERT_TRUE(builder->BuildMainRoom());
  ASSERT_EQ(map().childCount(), 1);
  const eng::Transform& room = *map().GetChild(0);
  EXPECT_EQ(room.gameObject().name(), "Main Room");
  ExpectNear(room.position(), {0, 0, 0}, "main room");
  ASSERT_TRUE(builder->mainRoomLink);
  const MainRoomLink& links = *builder->mainRoomLink;
  ASSERT_EQ(links.linkCount(), 4);
  // Link numbers start at 1 while children start at 0, so link n is child n - 1. Numbers on either
  // side of the range, 0 and 5 here, give null rather than a neighbouring link.
  EXPECT_EQ(links.GetLinkByIndex(1), links.transform().GetChild(0)) << "link 1 is the first child";
  EXPECT_EQ(links.GetLinkByIndex(4), links.transform().GetChild(3));
  EXPECT_EQ(links.GetLinkByIndex(0), nullptr);
  EXPECT_EQ(links.GetLinkByIndex(5), nullptr);
  ExpectNear(links.GetLinkByIndex(2)->position(), {8, 0, 0}, "link 2 at the right-hand doorway");
}

// Main room links: 1 at (0, 0, 6) facing 0, 2 at (8, 0, 0) facing 90,
// 3 at (0, 0, -6) facing 180, 4 at (-8, 0, 0) facing 270. Rooms 3 and 4 are
// drawn the other way round and get an extra half turn.
struct Placement {
  // One room to build and what must come of it. The yaw is the link's facing plus the room's own
  // extra turn, brought into 0 to 360: room 3 on link 2 gives 90 + 180 = 270, and room 4 on link 3
  // gives 180 + 180 = 360, which reads as 0.
  int room, link;
  bool flip;
  Vec3 position;
  float yaw;
  const char* id;
};

TEST_F(MapToolsTest, RoomsStandOnTheirLinkTurnedByLinkAndTableMirroredOnFlip) {
  ASSERT_TRUE(builder->BuildMainRoom());
  const Placement cases[] = {
      {1, 1, false, {0, 0, 6}, 0, "Room 1"},
      {3, 2, true, {8, 0, 0}, 270, "Room 3"},  // 90 + 180
      {4, 3, false, {0, 0, -6}, 0, "Room 4"},  // 180 + 180
      {2, 4, true, {-8, 0, 0}, 270, "Room 2"},
  };
  for (const Placement& c : cases) {
    const std::string what = std::string(c.id) + " on link " + std::to_string(c.link);
    // Taken before the build, so that the size check proves exactly one room was added and back()
    // is that room.
    const std::size_t before = builder->otherRooms.size();
    // The tag differs from row to row, so a tag left over from an earlier room would show in the
    // record.
    ASSERT_TRUE(builder->BuildRoom(c.room, c.link, c.flip, "tag" + std::to_string(c.link))) << what;
    ASSERT_EQ(builder->otherRooms.size(), before + 1) << what;
    const eng::GameObject& room = *builder->otherRooms.back();
    EXPECT_EQ(room.transform().parent(), &map()) << what;
    ExpectNear(room.transform().position(), c.position, what);
    ExpectNear(EulerAngles(room.transform().rotation()), {0, c.yaw, 0}, what);
    // A flip is a negative x scale and nothing more: position and yaw stay as they would be
    // without it, as the two flipped rows expect.
    EXPECT_EQ(room.transform().localScale().x, c.flip ? -1.0f : 1.0f) << what;
    const RoomData* data = room.GetComponent<RoomData>();
    ASSERT_NE(data, nullptr) << what;
    EXPECT_EQ(data->id, c.id);
    // The record must agree with the transform just checked, since a saved map is made from the
    // records and not from the transforms.
    ExpectNear(data->position, c.position, what);
    ExpectNear(data->rotation, {0, c.yaw, 0}, what);
    EXPECT_EQ(data->flip, c.flip);
    EXPECT_EQ(data->linkIndex, c.link);
    EXPECT_EQ(data->roomTag, "tag" + std::to_string(c.link));
  }
}

TEST_F(MapToolsTest, RoomsReachAwayFromTheMainRoomAndFlipMirrorsThem) {
  ASSERT_TRUE(builder->BuildMainRoom());
  // Room 1's vent is drawn 1.5 m left of its doorway and 4.5 m in.
  ASSERT_TRUE(builder->BuildRoom(1, 1, false, ""));
  // The same link is used a second time: a link already taken does not refuse another room, which
  // lets both forms be compared at one doorway.
  ASSERT_TRUE(builder->BuildRoom(1, 1, true, ""));
  // Room 3 (drawn doorway up) on link 2 (facing right): its vent, 2 m to the
  // right of the doorway on paper and 5.5 m down, lands out to the right.
  ASSERT_TRUE(builder->BuildRoom(3, 2, false, ""));
  // Rooms are looked up in the order they were built, and the vent's position is read in world
  // space, so the link's offset, the turn and the mirroring all count. For room 1 on link 1, 4.5
  // in from the doorway at z = 6 gives 10.5, and the flip turns x from -1.5 to 1.5.
  auto vent = [&](std::size_t k) { return builder->otherRooms[k]->transform().Find("Vent")->position(); };
  ExpectNear(vent(0), {-1.5f, 0, 10.5f}, "room 1");
  ExpectNear(vent(1), {1.5f, 0, 10.5f}, "room 1 mirrored");
  ExpectNear(vent(2), {13.5f, 0, -1.5f}, "room 3 on the right");
}

TEST_F(MapToolsTest, TheLinkPointIsTakenInTheBuildersOwnSpace) {
  // Only the tools move; the map parent stays at the origin. Link 1 at (0, 0, 6) must therefore
  // come out at (10, 0, 6), shifted by the builder's own position.
  builder->transform().SetPosition({10, 0, 0});
  ASSERT_TRUE(builder->BuildMainRoom());
  ASSERT_TRUE(builder->BuildRoom(1, 1, false, ""));
  ExpectNear(builder->otherRooms.back()->transform().position(), {10, 0, 6}, "room 1");
}

TEST_F(MapToolsTest, BuildRoomRefusesWhatItCannotPlaceAndBuildsNothing) {
  eng::LogCapture log;
  EXPECT_FALSE(builder->BuildRoom(1, 1, false, "")) << "no main room yet";
  EXPECT_EQ(map().childCount(), 0);
  ASSERT_TRUE(builder->BuildMainRoom());
  // Links 0 and 5 lie just outside 1 to 4, and so do rooms 0 and 5; a negative room number is
  // refused as well. Each row has only one bad number, so neither check can hide behind the other.
  const struct { int room, link; } bad[] = {{1, 0}, {1, 5}, {0, 1}, {5, 1}, {-1, 2}};
  for (const auto& b : bad) {
    // Fresh for each row, so a message from the row before cannot satisfy the check.
    std::string why;
    EXPECT_FALSE(builder->BuildRoom(b.room, b.link, false, "", &why)) << b.room << " on " << b.link;
    EXPECT_NE(why.find("out of range"), std::string::npos) << why;
  }
  // A refusal must leave no half-made room, neither in the list nor under the map, where only the
  // main room remains.
  EXPECT_TRUE(builder->otherRooms.empty());
  EXPECT_EQ(map().childCount(), 1);
  EXPECT_TRUE(log.Contains("Link 5 is out of range: the main room has links 1 to 4"));
}

TEST_F(MapToolsTest, ClearingRemovesRoomsAndRebuildsTheMainRoom) {
  ASSERT_TRUE(builder->BuildMainRoom());
  ASSERT_TRUE(builder->BuildRoom(1, 1, false, ""));
  ASSERT_TRUE(builder->BuildRoom(2, 2, false, ""));
  builder->ClearOtherRoom();
  // Until the frame ends the cleared rooms still count as children of the map, so the count is
  // read only afterwards.
  EndFrame();
  ASSERT_EQ(map().childCount(), 1);
  EXPECT_EQ(map().GetChild(0)->gameObject().name(), "Main Room");

  ASSERT_TRUE(builder->BuildRoom(4, 3, false, ""));
  eng::LogCapture log;
  // The old main room is still waiting to be destroyed when the new one is built. Only after the
  // frame ends is a single child left, and the link reference must by then point at the new room.
  builder->ClearAllAndBuildMainRoom();
  EXPECT_TRUE(log.Contains("2")) << "the number of children cleared: the main room and room 4";
  EndFrame();
  ASSERT_EQ(map().childCount(), 1);
  EXPECT_EQ(map().GetChild(0)->gameObject().name(), "Main Room");
  ASSERT_TRUE(builder->mainRoomLink);
  EXPECT_TRUE(builder->BuildRoom(1, 1, false, "")) << "the new main room's links serve";
}

TEST_F(MapToolsTest, RemovingTheLastTaskPointTwiceDestroysOnlyOne) {
  ASSERT_TRUE(tasks->CreateTaskPoint({1, 0, 2}));
  ASSERT_TRUE(tasks->CreateTaskPoint({-3, 0, 4}));
  ASSERT_EQ(tasks->taskTrans->childCount(), 2);
  ExpectNear(tasks->tasks[1]->transform().position(), {-3, 0, 4}, "second point");
  EXPECT_TRUE(tasks->RemoveLastTaskPoint());
  EndFrame();
  // The first call leaves its entry in the list, so this one meets the same last entry again. It
  // still returns true but must not move on to the first point: the parent goes from two children
  // to one, not to none.
  EXPECT_TRUE(tasks->RemoveLastTaskPoint());
  EndFrame();
  EXPECT_EQ(tasks->taskTrans->childCount(), 1);
  EXPECT_EQ(tasks->tasks.size(), 2u) << "the list keeps its entries";
  ExpectNear(tasks->taskTrans->GetChild(0)->position(), {1, 0, 2}, "first point stays");
}

TEST_F(MapToolsTest, RemovingWithNoTaskPointIsAnOutOfRangeErrorAndChangesNothing) {
  eng::LogCapture log;
  EXPECT_FALSE(tasks->RemoveLastTaskPoint());
  // The index is that of the last entry, the size less one, so an empty list gives 0 - 1 = -1.
  EXPECT_TRUE(log.Contains("RemoveLastTaskPoint: index -1 is out of range: no task point has been made"));
  EXPECT_TRUE(tasks->tasks.empty());
}

TEST(MapRecords, RoomAndMapRenderAsTheirJsonText) {
  Room room;
  room.id = "Room 3";
  room.position = JSONEx::ToFloatArray({8, 0, -1.5f});
  room.rotation = JSONEx::ToFloatArray({0, 270, 0});
  room.flip = true;
  room.linkIndex = 2;
  room.tag = "Lab";
  // The comparison is of exact text: the order of the fields is fixed and whole floats keep their
  // decimal, 8 being written as 8.0, while the integer link index has none.
  const std::string roomText =
      R"({"id":"Room 3","position":[8.0,0.0,-1.5],"rotation":[0.0,270.0,0.0],"flip":true,"linkIndex":2,"tag":"Lab"})";
  EXPECT_EQ(room.ToString(), roomText);
  Map map;
  map.id = "Deck A";
  EXPECT_EQ(map.ToString(), R"({"id":"Deck A","rooms":[]})");
  // A default room shows how unset fields are written: empty strings and empty arrays, not null
  // and not left out.
  map.rooms = {room, Room{}};
  EXPECT_EQ(map.ToString(), R"({"id":"Deck A","rooms":[)" + roomText +
                                R"(,{"id":"","position":[],"rotation":[],"flip":false,"linkIndex":0,"tag":""}]})");
}

TEST_F(MapToolsTest, ABuiltMapWritesAndReadsBackWithTheSameRooms) {
  ASSERT_TRUE(builder->BuildMainRoom());
  ASSERT_TRUE(builder->BuildRoom(3, 2, true, "Lab"));
  // The quotes in the tag must be escaped on writing and restored on reading, or the text would
  // not parse back.
  ASSERT_TRUE(builder->BuildRoom(1, 4, false, "Store \"B\""));
  Map map;
  map.id = "Deck A";
  for (const auto& r : builder->otherRooms) map.rooms.push_back(r->GetComponent<RoomData>()->GetRoomModel());
  MapsData data;
  // The second map is empty, so a map without rooms has to survive the trip too.
  data.maps = {map, Map{}};
  const std::string text = data.ToString();
  const auto back = MapsData::FromText(text);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->maps.size(), 2u);
  EXPECT_EQ(back->ToString(), text);
  ASSERT_EQ(back->maps[0].rooms.size(), 2u);
  const Room& lab = back->maps[0].rooms[0];
  EXPECT_EQ(lab.id, "Room 3");
  // Compared without a tolerance, unlike the placements above: the recorded numbers must come back
  // exactly, 270 and not a value close to it.
  EXPECT_EQ(lab.position, (std::vector<float>{8, 0, 0}));
  EXPECT_EQ(lab.rotation, (std::vector<float>{0, 270, 0}));
  EXPECT_TRUE(lab.flip);
  EXPECT_EQ(lab.linkIndex, 2);
  EXPECT_EQ(back->maps[0].rooms[1].tag, "Store \"B\"");
  // Valid JSON of the wrong shape and text cut short both give no value, so a caller can tell a
  // bad file from one with no maps.
  EXPECT_FALSE(MapsData::FromText("[1, 2]").has_value());
  EXPECT_FALSE(MapsData::FromText("{\"maps\": [").has_value());
}

TEST(MapEulerAngles, ReadBackTheAnglesARotationWasMadeFrom) {
  // The angles are compared as plain numbers, not as rotations, so 350 must come back as 350 and
  // not as -10, and 0 must not come back as 360, though each pair means the same turn.
  const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {0, 270, 0}, {10, 20, 30}, {350, 185, 5}, {0, 359.5f, 0}};
  for (const Vec3& e : cases) ExpectNear(EulerAngles(eng::Quat::Euler(e.x, e.y, e.z)), e, "euler");
}

}  // namespace
