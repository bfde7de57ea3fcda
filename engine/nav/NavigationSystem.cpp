#include "engine/nav/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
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
constexpr unsigned char kAvoidance = 2;

float Reach(const NavMeshAgent& a) { return std::max(2.0f, a.radius() * 4); }

}  // namespace

// What one crowd update reads and writes of an agent, its two timers aside.
// Two captures compare byte for byte: a capture is cleared before it is
// filled, so unused corners and path entries and the padding are zeros.
struct RestingState {
  static constexpr int kPathKept = 32;
  unsigned char state, targetState;
  bool partial, targetReplan;
  int nneis, ncorners, npath;
  float npos[3], disp[3], dvel[3], nvel[3], vel[3], desiredSpeed;
  dtCrowdAgentParams params;
  float cornerVerts[DT_CROWDAGENT_MAX_CORNERS * 3];
  unsigned char cornerFlags[DT_CROWDAGENT_MAX_CORNERS];
  dtPolyRef cornerPolys[DT_CROWDAGENT_MAX_CORNERS];
  dtPolyRef targetRef;
  float targetPos[3];
  dtPathQueueRef targetPathqRef;
  float corridorPos[3], corridorTarget[3];
  dtPolyRef path[kPathKept];

  // False when the corridor is too long to keep: such an agent never rests.
  bool Capture(const dtCrowdAgent& ag) {
    std::memset(this, 0, sizeof *this);
    npath = ag.corridor.getPathCount();
    if (npath > kPathKept) return false;
    state = ag.state;
    targetState = ag.targetState;
    partial = ag.partial;
    targetReplan = ag.targetReplan;
    nneis = ag.nneis;
    ncorners = std::clamp(ag.ncorners, 0, DT_CROWDAGENT_MAX_CORNERS);
    dtVcopy(npos, ag.npos);
    dtVcopy(disp, ag.disp);
    dtVcopy(dvel, ag.dvel);
    dtVcopy(nvel, ag.nvel);
    dtVcopy(vel, ag.vel);
    desiredSpeed = ag.desiredSpeed;
    // Field by field: the padding of the crowd's copy is not ours to compare.
    params.radius = ag.params.radius;
    params.height = ag.params.height;
    params.maxAcceleration = ag.params.maxAcceleration;
    params.maxSpeed = ag.params.maxSpeed;
    params.collisionQueryRange = ag.params.collisionQueryRange;
    params.pathOptimizationRange = ag.params.pathOptimizationRange;
    params.separationWeight = ag.params.separationWeight;
    params.updateFlags = ag.params.updateFlags;
    params.obstacleAvoidanceType = ag.params.obstacleAvoidanceType;
    params.queryFilterType = ag.params.queryFilterType;
    params.userData = ag.params.userData;
    std::memcpy(cornerVerts, ag.cornerVerts, sizeof(float) * 3 * static_cast<std::size_t>(ncorners));
    std::memcpy(cornerFlags, ag.cornerFlags, static_cast<std::size_t>(ncorners));
    std::memcpy(cornerPolys, ag.cornerPolys, sizeof(dtPolyRef) * static_cast<std::size_t>(ncorners));
    targetRef = ag.targetRef;
    dtVcopy(targetPos, ag.targetPos);
    targetPathqRef = ag.targetPathqRef;
    dtVcopy(corridorPos, ag.corridor.getPos());
    dtVcopy(corridorTarget, ag.corridor.getTarget());
    std::memcpy(path, ag.corridor.getPath(), sizeof(dtPolyRef) * static_cast<std::size_t>(npath));
    return true;
  }
  bool operator==(const RestingState& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }

  // Standing still for good: walking toward a planned target, nobody near,
  // no speed at all, nothing to cross but the mesh.
  bool Still() const {
    if (state != DT_CROWDAGENT_STATE_WALKING || targetState != DT_CROWDAGENT_TARGET_VALID || targetReplan) return false;
    if (nneis != 0 || npath < 1) return false;
    for (int i = 0; i < 3; ++i)
      if (vel[i] != 0 || nvel[i] != 0 || dvel[i] != 0 || disp[i] != 0) return false;
    for (int i = 0; i < ncorners; ++i)
      if (cornerFlags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) return false;
    return true;
  }
};

// Cheap first look, before the whole state is compared: only an agent at no
// speed at all can stand still.
bool MayRest(const dtCrowdAgent& ag) {
  return ag.state == DT_CROWDAGENT_STATE_WALKING && ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.vel[0] == 0 &&
         ag.vel[1] == 0 && ag.vel[2] == 0 && ag.nvel[0] == 0 && ag.nvel[2] == 0;
}

struct NavigationSystem::Crowd {
  explicit Crowd(int maxAgents)
      : crowd(dtAllocCrowd()), kept(static_cast<std::size_t>(maxAgents)), before(static_cast<std::size_t>(maxAgents)) {
    resting.assign(static_cast<std::size_t>(maxAgents), 0);
    skipped.assign(static_cast<std::size_t>(maxAgents), 0);
    times.assign(static_cast<std::size_t>(maxAgents), {0, 0});
  }
  ~Crowd() { dtFreeCrowd(crowd); }
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;
  // `slots`: the crowd slots in use.
  void Update(float dt, const std::vector<int>& slots, bool skipStill);

  dtCrowd* crowd;
  dtQueryFilter filter;
  // Per crowd slot: the agent as the last update that looked at it left it,
  // and whether that update changed nothing of it (it stands still).
  std::vector<RestingState> kept;
  std::vector<RestingState> before;
  std::vector<unsigned char> resting;
  std::vector<unsigned char> skipped;
  std::vector<std::pair<float, float>> times;  // replan and path-tidying timers of a skipped agent
};

// A crowd update on agents that stand still (at a task point, or held at no
// speed) works out again that they stay where they are: their corridor,
// corners, velocities and position come out as they went in. Such an agent
// sits this update out: it is marked off the mesh for the update's length,
// which every per-agent step of the update skips, while it stays in the
// neighbour grid, so agents that steer round it see it as before. What the
// update would still have done for it is done here: its two timers advance,
// and when its path-tidying timer would win the update's one tidy (the
// longest waiting agent past half a second, first in slot order on a tie) it
// takes part after all, so that no other agent is tidied earlier than it
// would have been. An agent with anyone within its neighbour range takes
// part too (a neighbour pushes it), as does any agent whose state differs
// from what the last update left (moved, sent somewhere, its speed changed).
void NavigationSystem::Crowd::Update(float dt, const std::vector<int>& slots, bool skipStill) {
  constexpr float kTidyAfter = 0.5f;  // the crowd's own wait between path tidies
  if (!skipStill) {
    for (const int i : slots) resting[static_cast<std::size_t>(i)] = 0;
    crowd->update(dt, nullptr);
    return;
  }
  // Who would sit out. The update tidies the path of the agent that waited
  // longest; an agent that might be it takes part.
  float longest = -1;
  for (const int i : slots) {
    const dtCrowdAgent* ag = crowd->getAgent(i);
    if (ag && ag->active && ag->state == DT_CROWDAGENT_STATE_WALKING && ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
        ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY && (ag->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO))
      longest = std::max(longest, ag->topologyOptTime + dt);
  }
  for (const int i : slots) {
    const auto at = static_cast<std::size_t>(i);
    skipped[at] = 0;
    const dtCrowdAgent* ag = crowd->getAgent(i);
    if (!ag || !ag->active || !resting[at]) continue;
    if (!before[at].Capture(*ag) || !(before[at] == kept[at])) {
      resting[at] = 0;
      continue;
    }
    const float waited = ag->topologyOptTime + dt;
    skipped[at] = !(waited >= kTidyAfter && waited >= longest);
  }
  // Anyone within a sitting-out agent's neighbour range would push it.
  for (const int i : slots) {
    if (!skipped[static_cast<std::size_t>(i)]) continue;
    const dtCrowdAgent* ag = crowd->getAgent(i);
    const float range = ag->params.collisionQueryRange * 1.01f + 1e-3f;
    for (const int j : slots) {
      const dtCrowdAgent* other = crowd->getAgent(j);
      if (j == i || !other || !other->active) continue;
      if (std::fabs(ag->npos[1] - other->npos[1]) >= (ag->params.height + other->params.height) / 2) continue;
      if (dtVdist2DSqr(ag->npos, other->npos) <= range * range) {
        skipped[static_cast<std::size_t>(i)] = 0;
        break;
      }
    }
  }
  for (const int i : slots) {
    const auto at = static_cast<std::size_t>(i);
    dtCrowdAgent* ag = crowd->getEditableAgent(i);
    if (!ag || !ag->active) continue;
    if (skipped[at]) {
      times[at] = {ag->targetReplanTime, ag->topologyOptTime};
      ag->state = DT_CROWDAGENT_STATE_OFFMESH;
    } else if (!MayRest(*ag) || !before[at].Capture(*ag)) {
      before[at].npath = -1;  // walking (or too long a corridor): not looked at after the update
    }
  }
  crowd->update(dt, nullptr);
  for (const int i : slots) {
    const auto at = static_cast<std::size_t>(i);
    dtCrowdAgent* ag = crowd->getEditableAgent(i);
    if (!ag || !ag->active) {
      resting[at] = 0;
      continue;
    }
    if (skipped[at]) {
      ag->state = DT_CROWDAGENT_STATE_WALKING;
      ag->targetReplanTime = times[at].first + dt;
      ag->topologyOptTime = times[at].second + dt;
      continue;
    }
    resting[at] = 0;
    if (before[at].npath < 0 || !MayRest(*ag) || !kept[at].Capture(*ag)) continue;
    resting[at] = kept[at] == before[at] && kept[at].Still();
  }
}

NavigationSystem::NavigationSystem(int maxAgents) : maxAgents_(std::clamp(maxAgents, 1, 1024)) {
  agents_.reserve(static_cast<std::size_t>(maxAgents_));
  slots_.reserve(static_cast<std::size_t>(maxAgents_));
}

NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* a : agents_) {
    a->system_ = nullptr;
    a->index_ = -1;
    a->slot_ = -1;
  }
}

bool NavigationSystem::Build(const std::vector<NavPolygon>& floors, const std::vector<NavObstacle>& obstacles,
                             const NavBuildSettings& settings) {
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
  auto crowd = std::make_unique<Crowd>(maxAgents_);
  if (!crowd->crowd || !crowd->crowd->init(maxAgents_, kMaxAgentRadius, mesh_.detourMesh())) {
    Log::Error("Navigation crowd could not start");
    mesh_.Clear();
    return false;
  }
  // Avoidance qualities from rough to fine; agents use the third.
  const struct { unsigned char divs, rings, depth; } quality[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p = *crowd->crowd->getObstacleAvoidanceParams(i);
    p.velBias = 0.5f;
    p.adaptiveDivs = quality[i].divs;
    p.adaptiveRings = quality[i].rings;
    p.adaptiveDepth = quality[i].depth;
    crowd->crowd->setObstacleAvoidanceParams(i, &p);
  }
  crowd_ = std::move(crowd);
  for (std::size_t i = 0; i < agents_.size(); ++i) Place(*agents_[i]);
  return true;
}

void NavigationSystem::Clear() {
  for (NavMeshAgent* a : agents_) {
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
  agents_[at] = agents_.back();
  agents_[at]->index_ = a.index_;
  agents_.pop_back();
  a.index_ = -1;
}

namespace {
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, bool holding) {
  dtCrowdAgentParams p{};
  p.radius = std::min(a.radius(), kMaxAgentRadius);
  p.height = a.height();
  p.maxAcceleration = a.acceleration();
  p.maxSpeed = (a.isStopped() || holding) ? 0.0f : a.speed();
  p.pathOptimizationRange = p.radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (a.avoidance()) {
    p.collisionQueryRange = p.radius * 12;
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  } else {
    // No neighbours within reach: the crowd neither steers round nor pushes it.
    p.collisionQueryRange = 0.001f;
  }
  p.obstacleAvoidanceType = kAvoidance;
  p.separationWeight = 2;
  p.queryFilterType = 0;
  p.userData = nullptr;
  return p;
}
}  // namespace

bool NavigationSystem::Place(NavMeshAgent& a) {
  if (a.slot_ >= 0) return true;
  if (!crowd_) return false;
  Transform& t = a.transform();
  const auto snapped = mesh_.SamplePosition(t.position(), Reach(a));
  if (!snapped) {
    if (!a.warnedOffMesh_) {
      Log::Warning("Navigation agent " + a.gameObject().name() + " is not near the navigation mesh");
      a.warnedOffMesh_ = true;
    }
    return false;
  }
  const dtCrowdAgentParams params = ParamsOf(a, a.holding_);
  const float pos[3] = {snapped->x, snapped->y, snapped->z};
  const int slot = crowd_->crowd->addAgent(pos, &params);
  if (slot < 0) {
    if (!a.warnedOffMesh_) {
      Log::Error("Navigation agent " + a.gameObject().name() + " not added: more than " + std::to_string(maxAgents_) +
                 " agents");
      a.warnedOffMesh_ = true;
    }
    return false;
  }
  a.slot_ = slot;
  crowd_->resting[static_cast<std::size_t>(slot)] = 0;
  a.paramsDirty_ = false;
  a.warnedOffMesh_ = false;
  Vec3 p = t.position();
  p.x = snapped->x;
  p.z = snapped->z;
  t.SetPosition(p);
  a.lastPosition_ = t.position();
  if (a.hasDestination_) SendDestination(a);
  return true;
}

void NavigationSystem::Unplace(NavMeshAgent& a) {
  if (a.slot_ >= 0 && crowd_) {
    crowd_->crowd->removeAgent(a.slot_);
    crowd_->resting[static_cast<std::size_t>(a.slot_)] = 0;
  }
  a.slot_ = -1;
  a.destinationSent_ = false;
}

void NavigationSystem::SendParams(NavMeshAgent& a) {
  if (a.slot_ < 0 || !crowd_) return;
  const dtCrowdAgentParams params = ParamsOf(a, a.holding_);
  crowd_->crowd->updateAgentParameters(a.slot_, &params);
  a.paramsDirty_ = false;
  // A lower speed holds from now on, not after braking.
  dtCrowdAgent* ag = crowd_->crowd->getEditableAgent(a.slot_);
  const float v = dtVlen(ag->vel);
  if (v > params.maxSpeed) {
    const float k = v > 0 ? params.maxSpeed / v : 0;
    dtVscale(ag->vel, ag->vel, k);
    dtVscale(ag->nvel, ag->nvel, k);
    dtVscale(ag->dvel, ag->dvel, k);
  }
}

void NavigationSystem::Halt(NavMeshAgent& a) {
  if (a.slot_ < 0 || !crowd_) return;
  dtCrowdAgent* ag = crowd_->crowd->getEditableAgent(a.slot_);
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
}

bool NavigationSystem::SendDestination(NavMeshAgent& a, bool following) {
  if (a.slot_ < 0 || !crowd_) return true;
  const float center[3] = {a.destination_.x, a.destination_.y, a.destination_.z};
  const float r = Reach(a);
  const float extents[3] = {r, std::max(mesh_.settings().agentHeight * 2, r), r};
  dtPolyRef ref = 0;
  float nearest[3];
  mesh_.query()->findNearestPoly(center, extents, &crowd_->filter, &ref, nearest);
  if (!ref) return false;
  // A destination that creeps along (a pet after its owner) moves the end of
  // the current path instead of planning a new one every frame.
  dtCrowdAgent* ag = crowd_->crowd->getEditableAgent(a.slot_);
  if (following && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
      dtVdist2DSqr(nearest, ag->targetPos) < kSlideLimit * kSlideLimit &&
      ag->corridor.moveTargetPosition(nearest, mesh_.query(), &crowd_->filter) &&
      dtVdist2DSqr(ag->corridor.getTarget(), nearest) < 1e-4f) {
    dtVcopy(ag->targetPos, ag->corridor.getTarget());
    ag->targetRef = ag->corridor.getLastPoly();
    a.destinationSent_ = true;
    return true;
  }
  if (!crowd_->crowd->requestMoveTarget(a.slot_, ref, nearest)) return false;
  a.destinationSent_ = true;
  return true;
}

bool NavigationSystem::Relocate(NavMeshAgent& a, Vec3 position, bool keepDestination) {
  if (a.slot_ < 0 || !crowd_) return false;
  dtCrowdAgent* ag = crowd_->crowd->getEditableAgent(a.slot_);
  const float target[3] = {position.x, position.y, position.z};
  const float dx = position.x - ag->npos[0], dz = position.z - ag->npos[2];
  if (keepDestination && dx * dx + dz * dz < kSlideLimit * kSlideLimit && ag->corridor.getPathCount() > 0) {
    // A nudge: slide along the mesh and keep the path.
    float at[3] = {position.x, ag->npos[1], position.z};
    ag->corridor.movePosition(at, mesh_.query(), &crowd_->filter);
    dtVcopy(ag->npos, ag->corridor.getPos());
  } else {
    const float r = Reach(a);
    const float extents[3] = {r, std::max(mesh_.settings().agentHeight * 2, r), r};
    dtPolyRef ref = 0;
    float nearest[3];
    mesh_.query()->findNearestPoly(target, extents, &crowd_->filter, &ref, nearest);
    if (!ref) return false;
    ag->corridor.reset(ref, nearest);
    ag->boundary.reset();
    dtVcopy(ag->npos, nearest);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    ag->ncorners = 0;
    ag->nneis = 0;
    ag->topologyOptTime = 0;
    ag->targetReplanTime = 0;
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    if (keepDestination && a.hasDestination_) {
      SendDestination(a);
    } else {
      crowd_->crowd->resetMoveTarget(a.slot_);
      a.destinationSent_ = false;
    }
  }
  Transform& t = a.transform();
  Vec3 p = t.position();
  p.x = ag->npos[0];
  p.z = ag->npos[2];
  t.SetPosition(p);
  a.lastPosition_ = t.position();
  return true;
}

// --- agent state ------------------------------------------------------------------

bool NavigationSystem::PathPending(const NavMeshAgent& a) const {
  if (!a.hasDestination_) return false;
  if (a.slot_ < 0 || !crowd_ || !a.destinationSent_) return true;
  const unsigned char s = crowd_->crowd->getAgent(a.slot_)->targetState;
  return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavigationSystem::HasPath(const NavMeshAgent& a) const {
  if (!a.hasDestination_ || a.slot_ < 0 || !crowd_ || !a.destinationSent_) return false;
  return crowd_->crowd->getAgent(a.slot_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavigationSystem::PathPartial(const NavMeshAgent& a) const {
  return HasPath(a) && crowd_->crowd->getAgent(a.slot_)->partial;
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& a) const {
  if (!HasPath(a)) return std::numeric_limits<float>::infinity();
  const dtCrowdAgent* ag = crowd_->crowd->getAgent(a.slot_);
  float total = 0;
  float x = ag->npos[0], z = ag->npos[2];
  bool reachedEnd = false;
  for (int i = 0; i < ag->ncorners; ++i) {
    const float* c = &ag->cornerVerts[i * 3];
    total += std::hypot(c[0] - x, c[2] - z);
    x = c[0];
    z = c[2];
    if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) reachedEnd = true;
  }
  // Beyond the corners in view the rest is counted as the crow flies.
  if (!reachedEnd) {
    const float* end = ag->corridor.getTarget();
    total += std::hypot(end[0] - x, end[2] - z);
  }
  return total;
}

Vec3 NavigationSystem::Velocity(const NavMeshAgent& a) const {
  if (a.slot_ < 0 || !crowd_) return {};
  const dtCrowdAgent* ag = crowd_->crowd->getAgent(a.slot_);
  return {ag->vel[0], 0, ag->vel[2]};
}

bool NavigationSystem::OnMesh(const NavMeshAgent& a) const {
  return a.slot_ >= 0 && crowd_ && crowd_->crowd->getAgent(a.slot_)->state != DT_CROWDAGENT_STATE_INVALID;
}

// --- frame ----------------------------------------------------------------------

void NavigationSystem::Adopt(World& world) {
  adopted_ = true;
  for (const auto& o : world.objects()) {
    if (o->destroying() || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components())
      if (auto* a = dynamic_cast<NavMeshAgent*>(c.get()); a && a->isActiveAndEnabled() && a->index_ < 0) {
        a->system_ = this;
        AddAgent(*a);
      }
  }
}

void NavigationSystem::Step(float dt) {
  slots_.clear();
  for (const NavMeshAgent* a : agents_)
    if (a->slot_ >= 0) slots_.push_back(a->slot_);
  for (float left = dt; left > 1e-6f; left -= kLongestCrowdStep)
    crowd_->Update(std::min(left, kLongestCrowdStep), slots_, skipStillAgents_);
}

void NavigationSystem::Update(World& world) {
  if (!adopted_) Adopt(world);
  const float dt = world.time().deltaTime;
  if (!crowd_ || dt <= 0) return;
  // Index loops: placing an agent never changes the list, but stays cheap.
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    if (a.slot_ < 0) {
      Place(a);
      continue;
    }
    if (a.paramsDirty_) SendParams(a);
    const Vec3 p = a.transform().position();
    if (p.x != a.lastPosition_.x || p.z != a.lastPosition_.z) Relocate(a, p, true);
    if (a.isStopped_ || a.holding_ || a.speed_ <= 0) Halt(a);
  }
  Step(dt);
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    if (a.slot_ < 0) continue;
    const dtCrowdAgent* ag = crowd_->crowd->getAgent(a.slot_);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) continue;
    Transform& t = a.transform();
    Vec3 p = t.position();
    if (p.x != ag->npos[0] || p.z != ag->npos[2]) {
      p.x = ag->npos[0];
      p.z = ag->npos[2];
      t.SetPosition(p);
    }
    const float vx = ag->vel[0], vz = ag->vel[2];
    if (a.updateRotation_ && a.angularSpeed_ > 0 && vx * vx + vz * vz > 0.01f) {
      const float current = t.rotation().Yaw();
      float turn = std::atan2(vx, vz) * kRad2Deg - current;
      while (turn > 180) turn -= 360;
      while (turn < -180) turn += 360;
      const float most = a.angularSpeed_ * dt;
      turn = std::clamp(turn, -most, most);
      t.SetRotation(Quat::AngleAxis(current + turn, Vec3::Up()));
    }
    if (a.stoppingDistance_ > 0 && !a.holding_ && HasPath(a) && RemainingDistance(a) <= a.stoppingDistance_) {
      a.holding_ = true;
      SendParams(a);
      Halt(a);
    }
    a.lastPosition_ = t.position();
  }
}

}  // namespace eng
