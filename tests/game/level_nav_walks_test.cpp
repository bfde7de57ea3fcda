// On every shipped level's mesh, crewmates walk their task points as when
// the crowd does all its work (also what nothing reads with the crew's
// settings): from their own starts and from random ones, sent on, held at
// their tasks and let go, with a pet at one's heels steering round them,
// every agent's walk (corridor, corners, velocities, timers) is the same to
// the bit after every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Level/LevelLayout.h"
#include "Level/LevelNav.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/World.h"

namespace {

using eng::NavMeshAgent;
using eng::Vec3;

struct Draws {
  std::uint32_t seed;
  int Below(int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  }
};

// One level's mesh with its crew (and a pet) walking it.
struct Deck {
  eng::NavigationSystem nav;
  eng::World world;
  std::vector<NavMeshAgent*> crew;
  NavMeshAgent* pet = nullptr;

  Deck(bool spare, int level, const std::string& text, const game::LevelLayout& layout,
       const std::vector<Vec3>& starts) {
    nav.SetSpareUnreadWork(spare);
    world.AddSystem(nav);
    EXPECT_TRUE(game::LoadLevelNav(nav, level, text, layout));
    for (std::size_t i = 0; i < starts.size(); ++i) {
      eng::GameObject& o = world.CreateObject("Crewmate" + std::to_string(i));
      o.transform().SetPosition(starts[i]);
      auto& a = o.AddComponent<NavMeshAgent>();
      a.SetSpeed(layout.crewmateSpeed);
      a.SetRadius(0.3f);
      a.SetAvoidance(false);
      a.SetAcceleration(20);
      a.SetAngularSpeed(540);
      crew.push_back(&a);
    }
    eng::GameObject& p = world.CreateObject("Pet");
    p.transform().SetPosition(starts[0]);
    pet = &p.AddComponent<NavMeshAgent>();
    pet->SetSpeed(5.5f);
    pet->SetRadius(0.15f);
    pet->SetStoppingDistance(0.4f);
  }
};

// What a crewmate is doing: walking to a task, or holding at it for a while.
struct Plan {
  Vec3 task;
  int holdUntil = -1;
};

void WalkBothWays(int level, const std::string& text, const game::LevelLayout& layout, std::uint32_t seed,
                  bool randomStarts) {
  Draws draws{seed};
  const auto& tasks = layout.tasks;
  std::vector<Vec3> starts = layout.crewmates;
  if (randomStarts)
    for (Vec3& s : starts) s = tasks[static_cast<std::size_t>(draws.Below(static_cast<int>(tasks.size())))];
  Deck spared(true, level, text, layout, starts), whole(false, level, text, layout, starts);
  std::vector<Plan> plans(starts.size());
  for (Plan& p : plans) p.task = tasks[static_cast<std::size_t>(draws.Below(static_cast<int>(tasks.size())))];
  for (int frame = 0; frame < 600; ++frame) {
    for (std::size_t i = 0; i < plans.size(); ++i) {
      Plan& p = plans[i];
      const Vec3 at = spared.crew[i]->transform().position();
      const bool arrived = std::hypot(at.x - p.task.x, at.z - p.task.z) < 0.5f;
      for (Deck* d : {&spared, &whole}) {
        NavMeshAgent& a = *d->crew[i];
        if (p.holdUntil == frame) {
          a.SetSpeed(layout.crewmateSpeed);
        } else if (arrived && p.holdUntil < frame) {
          a.SetSpeed(0);
        }
        a.SetDestination(p.task);
      }
      if (p.holdUntil == frame) {
        p.task = tasks[static_cast<std::size_t>(draws.Below(static_cast<int>(tasks.size())))];
        p.holdUntil = -1;
      } else if (arrived && p.holdUntil < frame) {
        p.holdUntil = frame + 20 + draws.Below(90);
      }
    }
    for (Deck* d : {&spared, &whole}) {
      d->pet->SetDestination(d->crew[0]->transform().position());
      d->world.Step(1.0f / 60);
    }
    std::vector<NavMeshAgent*> a = spared.crew, b = whole.crew;
    a.push_back(spared.pet);
    b.push_back(whole.pet);
    for (std::size_t i = 0; i < a.size(); ++i) {
      ASSERT_FALSE(spared.nav.WalkBits(*a[i]).empty()) << a[i]->gameObject().name();
      ASSERT_EQ(spared.nav.WalkBits(*a[i]), whole.nav.WalkBits(*b[i]))
          << "level " << level << ": " << a[i]->gameObject().name() << " parted at frame " << frame;
    }
  }
}

TEST(LevelNavWalks, EveryLevelsCrewWalksAsWhenTheCrowdDoesAllItsWork) {
  eng::Log::SetQuiet(true);
  const std::string root = eng::Resources::Root();
  eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
  int levels = 0;
  for (int n = 1;; ++n) {
    const auto text = eng::Resources::LoadText(game::LevelFile(n));
    if (!text) break;
    ++levels;
    const auto layout = game::ParseLevelLayout(*text);
    ASSERT_TRUE(layout) << "level " << n;
    ASSERT_FALSE(layout->tasks.empty()) << "level " << n;
    SCOPED_TRACE("level " + std::to_string(n));
    WalkBothWays(n, *text, *layout, 1000u + static_cast<std::uint32_t>(n), false);
    WalkBothWays(n, *text, *layout, 2000u + static_cast<std::uint32_t>(n), true);
    if (HasFatalFailure()) break;
  }
  eng::Resources::SetRoot(root);
  EXPECT_EQ(levels, 30);
}

}  // namespace
