#pragma once
// The crowd the navigation system steers its agents with: Detour's crowd,
// reached directly on the desktop (NavCrowd.cpp) and through the page's
// Recast/Detour module in the browser (web/NavCrowdWeb.cpp). The system
// keeps the agents' life cycle (placing, destinations, nudges, stops) and
// asks the crowd only for these steps, so both builds walk the same way.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace eng {

// How one agent walks, as the crowd takes it.
struct NavCrowdParams {
  float radius = 0.5f;
  float height = 2;
  float maxAcceleration = 8;
  float maxSpeed = 3.5f;
  float pathOptimizationRange = 15;
  float collisionQueryRange = 6;
  float separationWeight = 2;
  bool avoidance = true;  // steers round the others and keeps apart
};

// Where an agent's destination stands (Detour's move request states).
enum class NavTarget : std::uint8_t { None, Failed, Valid, Requesting, WaitingForQueue, WaitingForPath, Velocity };

// One agent as the last crowd step left it.
struct NavCrowdAgent {
  bool walking = false;  // on the mesh
  NavTarget target = NavTarget::None;
  bool partial = false;  // its path only gets as close as it can
  Vec3 position;
  Vec3 velocity;
  int pathPolygons = 0;  // in its corridor
  Vec3 pathEnd;          // the corridor's target
  int corners = 0;       // the next corners of its walk, at most four
  Vec3 corner[4];
  bool reachesEnd = false;  // the path's end is among those corners
};

class NavCrowd {
 public:
  explicit NavCrowd(const NavMesh& mesh);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // False when the crowd cannot start on the mesh.
  bool Start(int maxAgents, float maxAgentRadius);

  // The mesh point nearest `center` within `extents` (half sizes), with its
  // polygon.
  bool Nearest(Vec3 center, Vec3 extents, std::uint32_t& polygon, Vec3& nearest) const;

  // The agent's slot, or -1 when the crowd is full.
  int Add(Vec3 position, const NavCrowdParams& params);
  void Remove(int slot);
  // New params; a speed now lower than the agent's holds at once.
  void SetParams(int slot, const NavCrowdParams& params);
  // Stands the agent still (its velocities zero), keeping its path.
  void Halt(int slot);

  bool RequestTarget(int slot, std::uint32_t polygon, Vec3 position);
  void ResetTarget(int slot);
  // Moves the end of the agent's valid path to `position` when it lies
  // within `slideLimit` of it and the mesh carries it there; false otherwise.
  bool MoveTarget(int slot, Vec3 position, float slideLimit);
  // Slides the agent along the mesh toward `position`, keeping its path.
  void Nudge(int slot, Vec3 position);
  // Places the agent afresh at `position` on `polygon`, standing, its path
  // and neighbours forgotten.
  void Reset(int slot, std::uint32_t polygon, Vec3 position);

  NavCrowdAgent Agent(int slot) const;
  // Only where the agent stands and its velocity (Agent's position and
  // velocity); false, and both left as they are, when it is off the mesh.
  bool Motion(int slot, Vec3& position, Vec3& velocity) const;
  // One step of the crowd, every agent in it.
  void Update(float dt);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
