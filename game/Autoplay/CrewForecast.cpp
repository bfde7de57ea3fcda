/*
 * Predicts the crew's walks from their task lists and the navigation mesh. Route is the base:
 * Routes gathers it for the living crew, DangerFrom measures how near those walks pass a body, and
 * ChooseTarget takes the crewmate for whom that distance is greatest. RemainingCrewTime turns the
 * same routes into seconds. Paths between task points are kept in segments_ by index, so Reset
 * must run on a new level or old paths would be reused.
 */
#include "Autoplay/CrewForecast.h"

#include <algorithm>
#include <limits>

#include "Autoplay/Polyline.h"
#include "Level/NpcController.h"
#include "Level/PlayerController.h"
#include "Task/TaskManager.h"
#include "Task/TaskObjectControl.h"
#include "engine/core/Geometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/World.h"

namespace game::autoplay {
namespace {

using eng::FlatDistance;
using eng::Vec3;

// Null for an index out of range or with no task manager; the helpers below then fall back to the
// origin and to zero seconds.
const TaskObjectControl* Task(int point) {
  const TaskManager* tasks = TaskManager::instance.Get();
  if (!tasks || point < 0 || point >= static_cast<int>(tasks->tasks.size())) return nullptr;
  return tasks->tasks[static_cast<std::size_t>(point)].Get();
}

Vec3 TaskPosition(int point) {
  const TaskObjectControl* task = Task(point);
  return task ? task->transform().position() : Vec3{};
}

float TaskDuration(int point) {
  const TaskObjectControl* task = Task(point);
  return task ? task->timeDuration : 0;
}

// An empty path counts as a failure, so callers that get true have at least one corner.
bool Corners(const eng::NavigationSystem* nav, Vec3 from, Vec3 to, std::vector<Vec3>& out) {
  out.clear();
  return nav && nav->CalculatePath(from, to, out) && !out.empty();
}

}  // namespace

// Starts at the crewmate's position; one that is done or has detected the impostor keeps just that
// point. With tasks {4, 7, 1, 5} and nextTask 2, the walk to 1 is planned afresh and the leg from
// 1 to 5 comes from segments_.
std::vector<Vec3> CrewForecast::Route(eng::World& world, const NpcController& npc) {
  std::vector<Vec3> route{npc.transform().position()};
  if (npc.tasksEnded || npc.detectedImposter()) return route;
  const eng::NavigationSystem* nav = eng::NavigationSystem::Of(world);
  const std::size_t first = static_cast<std::size_t>(std::max(0, npc.nextTask()));
  for (std::size_t i = first; i < npc.destinationIndex.size(); ++i) {
    const int to = npc.destinationIndex[i];
    const Vec3 next = TaskPosition(to);
    // This leg starts wherever the crewmate stands now, so it cannot be kept for later calls.
    if (i == first) {
      if (Corners(nav, route.back(), next, scratch_))
        route.insert(route.end(), scratch_.begin(), scratch_.end());
      else
        route.push_back(next);
      continue;
    }
    const int from = npc.destinationIndex[i - 1];
    auto key = std::make_pair(from, to);
    auto it = segments_.find(key);
    if (it == segments_.end()) {
      std::vector<Vec3> corners;
      // With no path, a straight line to the task point stands in, and it is kept like a planned
      // one until Reset.
      if (!Corners(nav, TaskPosition(from), next, corners)) corners = {next};
      it = segments_.emplace(key, std::move(corners)).first;
    }
    route.insert(route.end(), it->second.begin(), it->second.end());
  }
  return route;
}

std::vector<CrewForecast::CrewRoute> CrewForecast::Routes(eng::World& world) {
  std::vector<CrewRoute> routes;
  for (NpcController* npc : world.FindObjectsOfType<NpcController>())
    if (!npc->isDead) routes.push_back({npc, Route(world, *npc)});
  return routes;
}

// With no other crewmate alive the result is infinity, so the last one passes any safety limit.
float CrewForecast::DangerFrom(const std::vector<CrewRoute>& routes, Vec3 body, const NpcController* victim) {
  float danger = std::numeric_limits<float>::infinity();
  for (const CrewRoute& r : routes)
    if (r.npc != victim) danger = std::min(danger, PolylineDistance(body, r.route));
  return danger;
}

// The crew works side by side, so the slowest crewmate sets the time, not the sum.
float CrewForecast::RemainingCrewTime(eng::World& world) {
  float longest = 0;
  for (NpcController* npc : world.FindObjectsOfType<NpcController>()) {
    if (npc->isDead || npc->tasksEnded) continue;
    const auto* agent = npc->GetComponent<eng::NavMeshAgent>();
    // The fallback speed also keeps a near-zero speed out of the division below.
    const float speed = agent && agent->speed() > 0.1f ? agent->speed() : 1.5f;
    float work = 0, done = 0;
    for (std::size_t i = 0; i < npc->destinationIndex.size(); ++i) {
      const float d = TaskDuration(npc->destinationIndex[i]);
      if (static_cast<int>(i) < npc->nextTask())
        done += d;
      else
        work += d;
    }
    // Time beyond the finished tasks belongs to the current one. With tasks of 4, 6 and 5 s,
    // nextTask 1 and 6 s worked, done is 4, progress 2 and the work left 11 - 2 = 9 s.
    const float progress = std::max(0.0f, npc->totalTimeOnTask - done);
    longest = std::max(longest, PolylineLength(Route(world, *npc)) / speed + std::max(0.0f, work - progress));
  }
  return longest;
}

NpcController* CrewForecast::ChooseTarget(eng::World& world, float& danger) {
  NpcController* best = nullptr;
  float bestScore = -std::numeric_limits<float>::infinity();
  danger = -1;
  const PlayerController* me = PlayerController::instance.Get();
  const std::vector<CrewRoute> routes = Routes(world);
  for (const CrewRoute& r : routes) {
    // Not a target, but its spot stays in routes and still counts as a danger to other kills.
    if (r.npc->detectedImposter()) continue;
    const float d = DangerFrom(routes, r.npc->transform().position(), r.npc);
    // Between equally safe kills, the nearer one wins.
    const float score = me ? d - 0.01f * FlatDistance(me->transform().position(), r.npc->transform().position()) : d;
    // Each metre of distance costs 0.01: a danger of 5.0 at 20 m scores 4.8 and loses to 4.9 at 5
    // m, which scores 4.85.
    if (score > bestScore) {
      bestScore = score;
      danger = d;
      best = r.npc;
    }
  }
  return best;
}

}  // namespace game::autoplay
