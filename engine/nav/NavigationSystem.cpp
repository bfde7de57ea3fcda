/*
 * Walks registered agents over one navigation mesh by pairing each with a slot in a crowd
 * simulation and copying the results back to its transform. An agent's slot stays -1 until there
 * is a crowd and mesh close enough to place it; its destination is kept meanwhile and sent on
 * placement. A frame first passes game-side changes (parameters, moves, stops) to the crowd, then
 * steps it, then writes position and yaw back. The crowd is built on the mesh, so replacing the
 * mesh means dropping the crowd first and placing the agents again.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/internal/NavCrowd.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

// Agents up to this radius share the crowd's neighbour grid.
constexpr float kMaxAgentRadius = 1.0f;
// Longer frames are walked in pieces, so a hitch cannot push agents
// through one another.
constexpr float kLongestCrowdStep = 0.1f;
// Game-code moves shorter than this slide the agent along the mesh and keep
// its path; longer ones place it afresh and plan again.
constexpr float kSlideLimit = 1.0f;
// How far from a point the mesh may lie and still count. Radius 0.4 gives the floor of 2, radius
// 0.75 gives 3; the two meet at 0.5. It uses the agent's full radius, not the one capped for the
// crowd.
float Reach(const NavMeshAgent& a) { return std::max(2.0f, a.radius() * 4); }

}  // namespace

struct NavigationSystem::Crowd : NavCrowd {
  using NavCrowd::NavCrowd;
};

NavigationSystem::NavigationSystem(int maxAgents) : maxAgents_(std::clamp(maxAgents, 1, 1024)) {
  agents_.reserve(static_cast<std::size_t>(maxAgents_));
}

NavigationSystem::~NavigationSystem() {
  // Agents can outlive the system, so each is cut loose here rather than left with a pointer to
  // it.
  for (NavMeshAgent* a : agents_) {
    a->system_ = nullptr;
    a->index_ = -1;
    a->slot_ = -1;
  }
}

bool NavigationSystem::Build(const std::vector<NavPolygon>& floors, const std::vector<NavObstacle>& obstacles,
                             const NavBuildSettings& settings) {
  // Also sets every slot to -1; otherwise Place would return early on the old slots and leave the
  // agents out of the new crowd.
  Clear();
  if (!mesh_.Build(floors, obstacles, settings)) return false;
  return StartCrowd();
}

bool NavigationSystem::LoadTile(std::string_view tile, const NavBuildSettings& settings, std::string* why) {
  Clear();
  if (!mesh_.LoadTile(tile, settings, why)) return false;
  return StartCrowd();
}

bool NavigationSystem::StartCrowd() {
  auto crowd = std::make_unique<Crowd>(mesh_);
  if (!crowd->Start(maxAgents_, kMaxAgentRadius)) {
    Log::Error("Navigation crowd could not start");
    // Leaves the same state as a failed build: no mesh, no crowd.
    mesh_.Clear();
    return false;
  }
  // Must come before the loop, because Place gives up while crowd_ is null.
  crowd_ = std::move(crowd);
  for (std::size_t i = 0; i < agents_.size(); ++i) Place(*agents_[i]);
  return true;
}

void NavigationSystem::Clear() {
  for (NavMeshAgent* a : agents_) {
    // Slot numbers mean nothing once their crowd is gone. hasDestination_ is left alone, which
    // lets Place plan the same destination on the next mesh.
    a->slot_ = -1;
    a->destinationSent_ = false;
  }
  crowd_.reset();
  mesh_.Clear();
}

void NavigationSystem::BeforeSceneUnload(World&) { Clear(); }

// --- agents ----------------------------------------------------------------------

void NavigationSystem::AddAgent(NavMeshAgent& a) {
  if (a.index_ >= 0) return;
  a.index_ = static_cast<int>(agents_.size());
  agents_.push_back(&a);
  a.lastPosition_ = a.transform().position();
  a.paramsDirty_ = true;
  if (crowd_) Place(a);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& a) {
  if (a.index_ < 0) return;
  Unplace(a);
  const auto at = static_cast<std::size_t>(a.index_);
  // The last agent fills the gap, so removal takes constant time but changes the order: removing A
  // from A, B, C leaves C, B. When the agent is itself the last, the next line writes its own
  // index back, so index_ may only become -1 at the end.
  agents_[at] = agents_.back();
  agents_[at]->index_ = a.index_;
  agents_.pop_back();
  a.index_ = -1;
}

namespace {
NavCrowdParams ParamsOf(const NavMeshAgent& a, bool holding) {
  NavCrowdParams p;
  p.radius = std::min(a.radius(), kMaxAgentRadius);
  p.height = a.height();
  p.maxAcceleration = a.acceleration();
  // Stopping and holding are both expressed as zero speed, so the agent keeps its slot and path
  // and others still see it.
  p.maxSpeed = (a.isStopped() || holding) ? 0.0f : a.speed();
  p.pathOptimizationRange = p.radius * 30;
  p.avoidance = a.avoidance();
  // Without avoidance no neighbours are within reach: the crowd neither
  // steers round nor pushes it.
  p.collisionQueryRange = a.avoidance() ? p.radius * 12 : 0.001f;
  p.separationWeight = 2;
  return p;
}
}  // namespace

bool NavigationSystem::Place(NavMeshAgent& a) {
  if (a.slot_ >= 0) return true;
  if (!crowd_) return false;
  Transform& t = a.transform();
  const auto snapped = mesh_.SamplePosition(t.position(), Reach(a));
  if (!snapped) {
    // Update tries again every frame while the agent has no slot, so the flag limits this to one
    // message until a placement succeeds.
    if (!a.warnedOffMesh_) {
      Log::Warning("Navigation agent " + a.gameObject().name() + " is not near the navigation mesh");
      a.warnedOffMesh_ = true;
    }
    return false;
  }
  const int slot = crowd_->Add(*snapped, ParamsOf(a, a.holding_));
  if (slot < 0) {
    if (!a.warnedOffMesh_) {
      Log::Error("Navigation agent " + a.gameObject().name() + " not added: more than " + std::to_string(maxAgents_) +
                 " agents");
      a.warnedOffMesh_ = true;
    }
    return false;
  }
  a.slot_ = slot;
  a.paramsDirty_ = false;
  a.warnedOffMesh_ = false;
  // Only x and z follow the mesh; the height stays whatever the game set.
  Vec3 p = t.position();
  p.x = snapped->x;
  p.z = snapped->z;
  t.SetPosition(p);
  a.lastPosition_ = t.position();
  if (a.hasDestination_) SendDestination(a);
  return true;
}

void NavigationSystem::Unplace(NavMeshAgent& a) {
  if (a.slot_ >= 0 && crowd_) crowd_->Remove(a.slot_);
  a.slot_ = -1;
  a.destinationSent_ = false;
}

void NavigationSystem::SendParams(NavMeshAgent& a) {
  if (a.slot_ < 0 || !crowd_) return;
  // A lower speed holds from now on, not after braking.
  crowd_->SetParams(a.slot_, ParamsOf(a, a.holding_));
  a.paramsDirty_ = false;
}

void NavigationSystem::Halt(NavMeshAgent& a) {
  if (a.slot_ < 0 || !crowd_) return;
  crowd_->Halt(a.slot_);
}

bool NavigationSystem::SendDestination(NavMeshAgent& a, bool following) {
  // Not a failure: Place sends the destination once the agent has a slot.
  if (a.slot_ < 0 || !crowd_) return true;
  const float r = Reach(a);
  std::uint32_t ref = 0;
  Vec3 nearest;
  if (!crowd_->Nearest(a.destination_, {r, std::max(mesh_.settings().agentHeight * 2, r), r}, ref, nearest))
    return false;
  // A destination that creeps along (a pet after its owner) moves the end of
  // the current path instead of planning a new one every frame.
  if (following && crowd_->MoveTarget(a.slot_, nearest, kSlideLimit)) {
    a.destinationSent_ = true;
    return true;
  }
  if (!crowd_->RequestTarget(a.slot_, ref, nearest)) return false;
  a.destinationSent_ = true;
  return true;
}

bool NavigationSystem::Relocate(NavMeshAgent& a, Vec3 position, bool keepDestination) {
  if (a.slot_ < 0 || !crowd_) return false;
  const NavCrowdAgent now = crowd_->Agent(a.slot_);
  const float dx = position.x - now.position.x, dz = position.z - now.position.z;
  // With offsets of 0.6 and 0.6 the squared distance is 0.72, below 1, so the agent slides; 0.8
  // and 0.8 give 1.28 and it is placed afresh. Without a path there is nothing to keep, so even a
  // short move takes the second branch.
  if (keepDestination && dx * dx + dz * dz < kSlideLimit * kSlideLimit && now.pathPolygons > 0) {
    // A nudge: slide along the mesh and keep the path.
    crowd_->Nudge(a.slot_, {position.x, now.position.y, position.z});
  } else {
    const float r = Reach(a);
    std::uint32_t ref = 0;
    Vec3 nearest;
    if (!crowd_->Nearest(position, {r, std::max(mesh_.settings().agentHeight * 2, r), r}, ref, nearest)) return false;
    crowd_->Reset(a.slot_, ref, nearest);
    // Reset dropped the path, so a kept destination has to be requested again.
    if (keepDestination && a.hasDestination_) {
      SendDestination(a);
    } else {
      crowd_->ResetTarget(a.slot_);
      a.destinationSent_ = false;
    }
  }
  // Read back from the crowd, since a slide along the mesh may end short of the requested point.
  const Vec3 at = crowd_->Agent(a.slot_).position;
  Transform& t = a.transform();
  Vec3 p = t.position();
  p.x = at.x;
  p.z = at.z;
  t.SetPosition(p);
  a.lastPosition_ = t.position();
  return true;
}

// --- agent state ------------------------------------------------------------------

bool NavigationSystem::PathPending(const NavMeshAgent& a) const {
  if (!a.hasDestination_) return false;
  // A destination that could not be sent yet counts as pending, so callers don't mistake waiting
  // for having arrived.
  if (a.slot_ < 0 || !crowd_ || !a.destinationSent_) return true;
  const NavTarget s = crowd_->Agent(a.slot_).target;
  return s == NavTarget::Requesting || s == NavTarget::WaitingForQueue || s == NavTarget::WaitingForPath;
}

bool NavigationSystem::HasPath(const NavMeshAgent& a) const {
  if (!a.hasDestination_ || a.slot_ < 0 || !crowd_ || !a.destinationSent_) return false;
  return crowd_->Agent(a.slot_).target == NavTarget::Valid;
}

bool NavigationSystem::PathPartial(const NavMeshAgent& a) const { return HasPath(a) && crowd_->Agent(a.slot_).partial; }

float NavigationSystem::RemainingDistance(const NavMeshAgent& a) const {
  // Infinity fails any "close enough" test, so an agent still waiting for its path never looks
  // arrived.
  if (!HasPath(a)) return std::numeric_limits<float>::infinity();
  const NavCrowdAgent ag = crowd_->Agent(a.slot_);
  float total = 0;
  float x = ag.position.x, z = ag.position.z;
  // Sums the legs on the ground plane. From (0, 0) by corners (3, 0) and (3, 4) the total is 3 + 4
  // = 7; if the path goes on to (3, 10), the line below adds 6.
  for (int i = 0; i < ag.corners; ++i) {
    const Vec3 c = ag.corner[i];
    total += std::hypot(c.x - x, c.z - z);
    x = c.x;
    z = c.z;
  }
  // Beyond the corners in view the rest is counted as the crow flies.
  if (!ag.reachesEnd) total += std::hypot(ag.pathEnd.x - x, ag.pathEnd.z - z);
  return total;
}

Vec3 NavigationSystem::Velocity(const NavMeshAgent& a) const {
  if (a.slot_ < 0 || !crowd_) return {};
  const Vec3 v = crowd_->Agent(a.slot_).velocity;
  return {v.x, 0, v.z};
}

bool NavigationSystem::OnMesh(const NavMeshAgent& a) const {
  return a.slot_ >= 0 && crowd_ && crowd_->Agent(a.slot_).walking;
}

// --- frame ----------------------------------------------------------------------

void NavigationSystem::Adopt(World& world) {
  adopted_ = true;
  for (const auto& o : world.objects()) {
    if (o->destroying() || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components())
      if (auto* a = dynamic_cast<NavMeshAgent*>(c.get()); a && a->isActiveAndEnabled() && a->index_ < 0) {
        // AddAgent does not set the back pointer, so it is set here.
        a->system_ = this;
        AddAgent(*a);
      }
  }
}

void NavigationSystem::Step(float dt) {
  // A frame of 0.25 runs as 0.1, 0.1 and 0.05. The small threshold drops slivers left by float
  // rounding.
  for (float left = dt; left > 1e-6f; left -= kLongestCrowdStep) crowd_->Update(std::min(left, kLongestCrowdStep));
}

void NavigationSystem::Update(World& world) {
  // Runs before the crowd check, so agents are listed even while there is no mesh and StartCrowd
  // can place them later.
  if (!adopted_) Adopt(world);
  const float dt = world.time().deltaTime;
  if (!crowd_ || dt <= 0) return;
  // Index loops: placing an agent never changes the list, but stays cheap.
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    if (a.slot_ < 0) {
      Place(a);
      // Place has just sent the parameters and destination and recorded the position, so the
      // checks below have nothing to do.
      continue;
    }
    if (a.paramsDirty_) SendParams(a);
    const Vec3 p = a.transform().position();
    if (p.x != a.lastPosition_.x || p.z != a.lastPosition_.z) Relocate(a, p, true);
    // Repeated each frame before the step, so no leftover velocity carries a standing agent on.
    if (a.isStopped_ || a.holding_ || a.speed_ <= 0) Halt(a);
  }
  Step(dt);
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    if (a.slot_ < 0) continue;
    Vec3 at, velocity;
    if (!crowd_->Motion(a.slot_, at, velocity)) continue;
    Transform& t = a.transform();
    Vec3 p = t.position();
    if (p.x != at.x || p.z != at.z) {
      p.x = at.x;
      p.z = at.z;
      t.SetPosition(p);
    }
    const float vx = velocity.x, vz = velocity.z;
    // The speed is squared, so 0.01 means 0.1 units per second; slower than that, the direction is
    // too unsteady to face.
    if (a.updateRotation_ && a.angularSpeed_ > 0 && vx * vx + vz * vz > 0.01f) {
      const float current = t.rotation().Yaw();
      float turn = std::atan2(vx, vz) * kRad2Deg - current;
      while (turn > 180) turn -= 360;
      while (turn < -180) turn += 360;
      // Turning takes the short way round: from yaw 170 to -170 the difference of -340 wraps to
      // +20. At 120 degrees per second and a 0.05 frame, 6 of those are turned now, giving 176.
      const float most = a.angularSpeed_ * dt;
      turn = std::clamp(turn, -most, most);
      t.SetRotation(Quat::AngleAxis(current + turn, Vec3::Up()));
    }
    if (a.stoppingDistance_ > 0 && !a.holding_ && HasPath(a) && RemainingDistance(a) <= a.stoppingDistance_) {
      // Set before SendParams, which reads it to send zero speed; Halt then removes the speed the
      // agent still has.
      a.holding_ = true;
      SendParams(a);
      Halt(a);
    }
    // Recorded after the write-back, so the next frame's comparison sees only moves made by
    // others.
    a.lastPosition_ = t.position();
  }
}

}  // namespace eng
