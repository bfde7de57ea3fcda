#pragma once
// Navigation for a World: the level's mesh and the crowd of agents walking
// it. Add it with world.AddSystem(navigation) and keep it alive longer than
// the world. The level loader calls Build when a level loads; a scene load
// clears the mesh first, so each level builds its own.
//
// Each frame (in the systems' update, after Update and routines) every agent
// steers along its path and round the others, and its transform moves.
//
// What the navigation keeps between frames, besides the crowd itself (which
// does all its own work for every agent, every update):
//
// | Kept (per agent)             | Invalidated by                        | Saves                              |
// |------------------------------|---------------------------------------|------------------------------------|
// | where the system last put    | every placement, move and step writes | telling a move by game code (a     |
// | the transform (lastPosition_)| it anew                               | nudge or a warp) from its own walk |
// | params to send (paramsDirty_)| any setter of speed, size, stop or    | a send before the agent is on a    |
// |                              | avoidance; cleared by the send        | mesh (sent once it is placed)      |
// | the destination sent         | a new destination, a reset path, a    | planning again when the same point |
// | (destinationSent_)           | warp, a new mesh, leaving the crowd   | is set every frame, which would    |
// |                              |                                       | also restart the walk              |
//
// None is a shortcut of the crowd's work: each is what the agent's own
// calls mean, so there is nothing to check against a fresh result.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/scene/World.h"

namespace eng {

class NavMeshAgent;

class NavigationSystem : public System {
 public:
  explicit NavigationSystem(int maxAgents = 64);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  static NavigationSystem* Of(const World& world) { return world.GetSystem<NavigationSystem>(); }

  // Builds the mesh and places every enabled agent on it; their kept
  // destinations are planned. False (mesh empty, agents idle) on bad input.
  bool Build(const std::vector<NavPolygon>& floors, const std::vector<NavObstacle>& obstacles,
             const NavBuildSettings& settings = {});
  // The same with a mesh made from a baked tile (NavMesh::LoadTile) instead
  // of built; false (mesh empty, agents idle) when the tile is refused.
  bool LoadTile(std::string_view tile, const NavBuildSettings& settings, std::string* why = nullptr);
  void Clear();
  const NavMesh& navMesh() const { return mesh_; }

  std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance) const {
    return mesh_.SamplePosition(point, maxDistance);
  }
  bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool* partial = nullptr) const {
    return mesh_.CalculatePath(from, to, corners, partial);
  }

  int agentCount() const { return static_cast<int>(agents_.size()); }
  int maxAgents() const { return maxAgents_; }

  void Update(World& world) override;
  void BeforeSceneUnload(World& world) override;

 private:
  friend class NavMeshAgent;
  struct Crowd;

  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  bool Place(NavMeshAgent& agent);
  void Unplace(NavMeshAgent& agent);
  void SendParams(NavMeshAgent& agent);
  // `following`: the agent was already walking to a destination it had been sent.
  bool SendDestination(NavMeshAgent& agent, bool following = false);
  bool Relocate(NavMeshAgent& agent, Vec3 position, bool keepDestination);
  void Halt(NavMeshAgent& agent);
  bool PathPending(const NavMeshAgent& agent) const;
  bool HasPath(const NavMeshAgent& agent) const;
  bool PathPartial(const NavMeshAgent& agent) const;
  float RemainingDistance(const NavMeshAgent& agent) const;
  Vec3 Velocity(const NavMeshAgent& agent) const;
  bool OnMesh(const NavMeshAgent& agent) const;
  void Step(float dt);
  bool StartCrowd();
  void Adopt(World& world);

  NavMesh mesh_;
  std::unique_ptr<Crowd> crowd_;
  std::vector<NavMeshAgent*> agents_;
  int maxAgents_;
  bool adopted_ = false;
};

}  // namespace eng
