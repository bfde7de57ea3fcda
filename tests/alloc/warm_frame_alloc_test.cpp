// A warm frame allocates nothing: once a level has run for a while, a frame
// that creates and destroys no scene object makes no heap allocation, on the
// start screen and in play. Counted, not timed, in a build without
// sanitizers (they allocate on their own); this program counts every
// operator new of the process.
#include <cstdio>

// The same counting operator new as the frame benchmarks.
#include "../../bench/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>

#include "../game/game_fixture.h"
#include "Level/UiManager.h"
#include "Models/PlayerData.h"

namespace {

class WarmFrame : public gametest::GameFixture {
 protected:
  struct Count {
    int frames = 0;             // frames that made or removed no object
    long long allocations = 0;  // made in those frames
    int busyFrames = 0;         // frames that made or removed objects (not counted)
  };
  // Runs `frames` frames and counts the allocations of the quiet ones.
  Count Run(int frames) {
    Count c;
    for (int i = 0; i < frames; ++i) {
      const std::size_t objects = world().objects().size();
      const std::string scene = world().activeSceneName();
      const long long before = gAllocations;
      Frames(1);
      if (world().objects().size() != objects || world().activeSceneName() != scene) {
        ++c.busyFrames;
        continue;
      }
      ++c.frames;
      c.allocations += gAllocations - before;
    }
    return c;
  }
};

TEST_F(WarmFrame, StartScreenAndPlayOfTheHeaviestLevelAllocateNothing) {
  GameConfig::playerData().SetLevel(29);
  Load("Level_30");
  Frames(60);
  ASSERT_EQ(scene(), "Level_30");
  const Count waiting = Run(120);
  EXPECT_EQ(waiting.frames, 120);
  EXPECT_EQ(waiting.allocations, 0) << "on the start screen";

  ASSERT_TRUE(UiManager::instance);
  UiManager::instance->play();
  Frames(300);
  const Count playing = Run(600);
  EXPECT_GT(playing.frames, 400);
  EXPECT_EQ(playing.allocations, 0) << "in play, over " << playing.frames << " quiet frames";
}

}  // namespace
