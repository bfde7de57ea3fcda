#include "engine/nav/internal/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace eng {

namespace {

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

// The wall segments the crowd gathers round each agent (its local boundary)
// feed only its steering round others, which an agent without avoidance
// never does; yet the crowd gathers them again whenever the agent has moved
// a quarter of its neighbour range, for a walking crewmate every update.
// For such an agent they are not gathered: kept here instead is where and
// with what the crowd would last have gathered them (the same rule: moved
// past a quarter of the range since), so that when the agent starts steering
// round others they are gathered then from exactly that and it steers as it
// would have. Meanwhile the crowd is shown a boundary centred on the agent
// each update, so it keeps the old one, marked by a height no gathering
// writes (not a number): an update that gathers anyway (after a new path,
// which forgets the boundary) leaves a real height and the crowd's own
// boundary again. The mesh never changes under a crowd, so a boundary once
// gathered stays valid and the crowd's validity check never differs.
struct SparedBoundary {
  bool on = false;
  float center[3] = {0, 0, 0};
  dtPolyRef polygon = 0;
  float range = 0;
};

// The crowd's boundary centre. A local boundary is a plain class whose first
// member is its centre: this is where getCenter points.
float* CentreOf(dtLocalBoundary& b) { return const_cast<float*>(b.getCenter()); }

void PushBits(std::vector<std::uint32_t>& out, const float* f, int n) {
  for (int i = 0; i < n; ++i) {
    std::uint32_t u;
    std::memcpy(&u, &f[i], sizeof u);
    out.push_back(u);
  }
}

}  // namespace

struct NavCrowd::Impl {
  explicit Impl(const NavMesh& m) : mesh(m), crowd(dtAllocCrowd()) {}
  ~Impl() { dtFreeCrowd(crowd); }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  const NavMesh& mesh;
  dtCrowd* crowd;
  dtQueryFilter filter;
  // Per crowd slot: the agent as the last update that looked at it left it,
  // and whether that update changed nothing of it (it stands still).
  std::vector<RestingState> kept;
  std::vector<RestingState> before;
  std::vector<unsigned char> resting;
  std::vector<unsigned char> skipped;
  std::vector<std::pair<float, float>> times;  // replan and path-tidying timers of a skipped agent
  std::vector<SparedBoundary> spared;
  bool spareUnread = true;

  dtCrowdAgent& at(int slot) const { return *crowd->getEditableAgent(slot); }
  // The agent takes part in the next update (a call changed it).
  void Wake(int slot) { resting[static_cast<std::size_t>(slot)] = 0; }
  void Update(float dt, const std::vector<int>& slots, bool skipStill);
  void Step(float dt, const std::vector<int>& slots);
  void Gather(dtCrowdAgent& ag, SparedBoundary& s) {
    ag.boundary.update(s.polygon, s.center, s.range, const_cast<dtNavMeshQuery*>(crowd->getNavMeshQuery()),
                       crowd->getFilter(ag.params.queryFilterType));
    s.on = false;
  }
};

// One crowd update, sparing the boundaries nobody reads (see SparedBoundary).
void NavCrowd::Impl::Step(float dt, const std::vector<int>& slots) {
  dtCrowdAgent* const agents = crowd->getEditableAgent(0);
  for (const int i : slots) {
    dtCrowdAgent& ag = agents[i];
    SparedBoundary& s = spared[static_cast<std::size_t>(i)];
    if (!ag.active) {
      s.on = false;
      continue;
    }
    if (!spareUnread || (ag.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) {
      if (s.on) Gather(ag, s);
      continue;
    }
    // The crowd looks at the boundaries of walking agents only.
    if (ag.state != DT_CROWDAGENT_STATE_WALKING) continue;
    const float* centre = s.on ? s.center : ag.boundary.getCenter();
    const bool moved = dtVdist2DSqr(ag.npos, centre) > dtSqr(ag.params.collisionQueryRange * 0.25f);
    // Sparing starts at an update that gathers anyway: then what it gathers from is known.
    if (!s.on && !moved) continue;
    if (moved) {
      s.polygon = ag.corridor.getFirstPoly();
      if (s.polygon)
        dtVcopy(s.center, ag.npos);
      else
        dtVset(s.center, FLT_MAX, FLT_MAX, FLT_MAX);
      s.range = ag.params.collisionQueryRange;
    }
    s.on = true;
    float* shown = CentreOf(ag.boundary);
    shown[0] = ag.npos[0];
    shown[1] = std::numeric_limits<float>::quiet_NaN();
    shown[2] = ag.npos[2];
  }
  crowd->update(dt, nullptr);
  for (const int i : slots) {
    SparedBoundary& s = spared[static_cast<std::size_t>(i)];
    if (s.on && !std::isnan(agents[i].boundary.getCenter()[1])) s.on = false;
  }
}

// A crowd update on agents that stand still (at a task point, or held at no
// speed) works out again that they stay where they are: their corridor,
// corners, velocities and position come out as they went in. Such an agent
// sits this update out: it is marked off the mesh for the update's length,
// which every per-agent step of the update skips, while it stays in the
// neighbour grid, so agents that steer round it see it as before. What the
// update would still have done for it is done here: its two timers advance,
// and when its path-tidying timer could win the update's one tidy (the
// longest waiting agent past half a second; a tie counts as a win) it takes
// part after all, so that no other agent is tidied earlier than it
// would have been. An agent with anyone within its neighbour range takes
// part too (a neighbour pushes it), as does any agent changed since the
// last update left it (moved, sent somewhere, its speed changed): between
// updates an agent changes only through this crowd's calls, and each call
// that changes a resting agent's state wakes it (Wake). The update itself
// never changes an agent that sits it out.
void NavCrowd::Impl::Update(float dt, const std::vector<int>& slots, bool skipStill) {
  constexpr float kTidyAfter = 0.5f;  // the crowd's own wait between path tidies
  if (!skipStill) {
    for (const int i : slots) resting[static_cast<std::size_t>(i)] = 0;
    Step(dt, slots);
    return;
  }
  // The crowd keeps its agents in one array, slot after slot.
  dtCrowdAgent* const agents = crowd->getEditableAgent(0);
  // Who would sit out. The update tidies the path of the agent that waited
  // longest; an agent that might be it (ties too) takes part.
  float longest = -1;
  int candidates = 0;
  for (const int i : slots) {
    const dtCrowdAgent& ag = agents[i];
    const auto at = static_cast<std::size_t>(i);
    skipped[at] = 0;
    if (!ag.active) continue;
    if (ag.state == DT_CROWDAGENT_STATE_WALKING && ag.targetState != DT_CROWDAGENT_TARGET_NONE &&
        ag.targetState != DT_CROWDAGENT_TARGET_VELOCITY && (ag.params.updateFlags & DT_CROWD_OPTIMIZE_TOPO))
      longest = std::max(longest, ag.topologyOptTime + dt);
    if (!resting[at]) continue;
    skipped[at] = 1;
    ++candidates;
  }
  if (candidates > 0) {
    for (const int i : slots) {
      const auto at = static_cast<std::size_t>(i);
      if (!skipped[at]) continue;
      const dtCrowdAgent& ag = agents[i];
      const float waited = ag.topologyOptTime + dt;
      if (waited >= kTidyAfter && waited >= longest) {
        skipped[at] = 0;
        continue;
      }
      // Anyone within its neighbour range would push it.
      const float range = ag.params.collisionQueryRange * 1.01f + 1e-3f;
      for (const int j : slots) {
        const dtCrowdAgent& other = agents[j];
        if (j == i || !other.active) continue;
        if (std::fabs(ag.npos[1] - other.npos[1]) >= (ag.params.height + other.params.height) / 2) continue;
        if (dtVdist2DSqr(ag.npos, other.npos) <= range * range) {
          skipped[at] = 0;
          break;
        }
      }
    }
  }
  for (const int i : slots) {
    const auto at = static_cast<std::size_t>(i);
    dtCrowdAgent& ag = agents[i];
    if (!ag.active) continue;
    if (skipped[at]) {
      times[at] = {ag.targetReplanTime, ag.topologyOptTime};
      ag.state = DT_CROWDAGENT_STATE_OFFMESH;
    } else if (!MayRest(ag) || !before[at].Capture(ag)) {
      before[at].npath = -1;  // walking (or too long a corridor): not looked at after the update
    }
  }
  Step(dt, slots);
  for (const int i : slots) {
    const auto at = static_cast<std::size_t>(i);
    dtCrowdAgent& ag = agents[i];
    if (!ag.active) {
      resting[at] = 0;
      continue;
    }
    if (skipped[at]) {
      ag.state = DT_CROWDAGENT_STATE_WALKING;
      ag.targetReplanTime = times[at].first + dt;
      ag.topologyOptTime = times[at].second + dt;
      continue;
    }
    resting[at] = 0;
    if (before[at].npath < 0 || !MayRest(ag) || !kept[at].Capture(ag)) continue;
    resting[at] = kept[at] == before[at] && kept[at].Still();
  }
}

namespace {

dtCrowdAgentParams DetourParams(const NavCrowdParams& in) {
  dtCrowdAgentParams p{};
  p.radius = in.radius;
  p.height = in.height;
  p.maxAcceleration = in.maxAcceleration;
  p.maxSpeed = in.maxSpeed;
  p.pathOptimizationRange = in.pathOptimizationRange;
  p.collisionQueryRange = in.collisionQueryRange;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (in.avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 2;  // the third quality of Start's four
  p.separationWeight = in.separationWeight;
  p.queryFilterType = 0;
  p.userData = nullptr;
  return p;
}

// The parameters as a capture keeps them, field by field and bit for bit.
bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  const auto same = [](float x, float y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); };
  return same(a.radius, b.radius) && same(a.height, b.height) && same(a.maxAcceleration, b.maxAcceleration) &&
         same(a.maxSpeed, b.maxSpeed) && same(a.collisionQueryRange, b.collisionQueryRange) &&
         same(a.pathOptimizationRange, b.pathOptimizationRange) && same(a.separationWeight, b.separationWeight) &&
         a.updateFlags == b.updateFlags && a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
         a.queryFilterType == b.queryFilterType && a.userData == b.userData;
}

bool ZeroBits(const float* v) {
  return std::bit_cast<std::uint32_t>(v[0]) == 0 && std::bit_cast<std::uint32_t>(v[1]) == 0 &&
         std::bit_cast<std::uint32_t>(v[2]) == 0;
}

void ScaleVelocity(dtCrowdAgent& ag, float k) {
  dtVscale(ag.vel, ag.vel, k);
  dtVscale(ag.nvel, ag.nvel, k);
  dtVscale(ag.dvel, ag.dvel, k);
}

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh) : impl_(std::make_unique<Impl>(mesh)) {}
NavCrowd::~NavCrowd() = default;

bool NavCrowd::Start(int maxAgents, float maxAgentRadius) {
  dtCrowd* crowd = impl_->crowd;
  if (!crowd || !crowd->init(maxAgents, maxAgentRadius, impl_->mesh.detourMesh())) return false;
  const auto n = static_cast<std::size_t>(maxAgents);
  impl_->kept.assign(n, RestingState{});
  impl_->before.assign(n, RestingState{});
  impl_->resting.assign(n, 0);
  impl_->skipped.assign(n, 0);
  impl_->times.assign(n, {0, 0});
  impl_->spared.assign(n, SparedBoundary{});
  // Avoidance qualities from rough to fine; agents use the third.
  const struct { unsigned char divs, rings, depth; } quality[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(i);
    p.velBias = 0.5f;
    p.adaptiveDivs = quality[i].divs;
    p.adaptiveRings = quality[i].rings;
    p.adaptiveDepth = quality[i].depth;
    crowd->setObstacleAvoidanceParams(i, &p);
  }
  return true;
}

bool NavCrowd::Nearest(Vec3 center, Vec3 extents, std::uint32_t& polygon, Vec3& nearest) const {
  const float c[3] = {center.x, center.y, center.z};
  const float e[3] = {extents.x, extents.y, extents.z};
  dtPolyRef ref = 0;
  float out[3];
  impl_->mesh.query()->findNearestPoly(c, e, &impl_->filter, &ref, out);
  if (!ref) return false;
  polygon = ref;
  nearest = {out[0], out[1], out[2]};
  return true;
}

int NavCrowd::Add(Vec3 position, const NavCrowdParams& params) {
  const dtCrowdAgentParams p = DetourParams(params);
  const float pos[3] = {position.x, position.y, position.z};
  const int slot = impl_->crowd->addAgent(pos, &p);
  if (slot >= 0) {
    impl_->resting[static_cast<std::size_t>(slot)] = 0;
    impl_->spared[static_cast<std::size_t>(slot)].on = false;
  }
  return slot;
}

void NavCrowd::Remove(int slot) {
  impl_->crowd->removeAgent(slot);
  impl_->resting[static_cast<std::size_t>(slot)] = 0;
  impl_->spared[static_cast<std::size_t>(slot)].on = false;
}

void NavCrowd::SetParams(int slot, const NavCrowdParams& params) {
  const dtCrowdAgentParams p = DetourParams(params);
  dtCrowdAgent& ag = impl_->at(slot);
  if (!SameParams(ag.params, p)) impl_->Wake(slot);
  impl_->crowd->updateAgentParameters(slot, &p);
  LimitSpeed(slot);
}

void NavCrowd::LimitSpeed(int slot) {
  dtCrowdAgent& ag = impl_->at(slot);
  const float most = ag.params.maxSpeed;
  const float v = dtVlen(ag.vel);
  if (v > most) {
    ScaleVelocity(ag, v > 0 ? most / v : 0);
    impl_->Wake(slot);
  }
}

void NavCrowd::Halt(int slot) {
  dtCrowdAgent& ag = impl_->at(slot);
  // Held agents are halted every frame: one already at no speed (all three
  // velocities zero to the bit) stays as it is.
  if (!ZeroBits(ag.vel) || !ZeroBits(ag.nvel) || !ZeroBits(ag.dvel)) impl_->Wake(slot);
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
}

bool NavCrowd::RequestTarget(int slot, std::uint32_t polygon, Vec3 position) {
  impl_->Wake(slot);
  const float pos[3] = {position.x, position.y, position.z};
  return impl_->crowd->requestMoveTarget(slot, polygon, pos);
}

void NavCrowd::ResetTarget(int slot) {
  impl_->Wake(slot);
  impl_->crowd->resetMoveTarget(slot);
}

bool NavCrowd::MoveTarget(int slot, Vec3 position, float slideLimit) {
  impl_->Wake(slot);
  dtCrowdAgent& ag = impl_->at(slot);
  const float to[3] = {position.x, position.y, position.z};
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || dtVdist2DSqr(to, ag.targetPos) >= slideLimit * slideLimit ||
      !ag.corridor.moveTargetPosition(to, impl_->mesh.query(), &impl_->filter) ||
      dtVdist2DSqr(ag.corridor.getTarget(), to) >= 1e-4f)
    return false;
  dtVcopy(ag.targetPos, ag.corridor.getTarget());
  ag.targetRef = ag.corridor.getLastPoly();
  return true;
}

void NavCrowd::Nudge(int slot, Vec3 position) {
  impl_->Wake(slot);
  dtCrowdAgent& ag = impl_->at(slot);
  const float at[3] = {position.x, position.y, position.z};
  ag.corridor.movePosition(at, impl_->mesh.query(), &impl_->filter);
  dtVcopy(ag.npos, ag.corridor.getPos());
}

void NavCrowd::Reset(int slot, std::uint32_t polygon, Vec3 position) {
  impl_->Wake(slot);
  dtCrowdAgent& ag = impl_->at(slot);
  const float pos[3] = {position.x, position.y, position.z};
  ag.corridor.reset(polygon, pos);
  ag.boundary.reset();
  impl_->spared[static_cast<std::size_t>(slot)].on = false;
  dtVcopy(ag.npos, pos);
  ag.state = DT_CROWDAGENT_STATE_WALKING;
  ag.ncorners = 0;
  ag.nneis = 0;
  ag.topologyOptTime = 0;
  ag.targetReplanTime = 0;
  Halt(slot);
}

NavCrowdAgent NavCrowd::Agent(int slot) const {
  const dtCrowdAgent& ag = *impl_->crowd->getAgent(slot);
  NavCrowdAgent a;
  a.walking = ag.state != DT_CROWDAGENT_STATE_INVALID;
  a.target = static_cast<NavTarget>(ag.targetState);
  a.partial = ag.partial;
  a.position = {ag.npos[0], ag.npos[1], ag.npos[2]};
  a.velocity = {ag.vel[0], ag.vel[1], ag.vel[2]};
  a.pathPolygons = ag.corridor.getPathCount();
  const float* end = ag.corridor.getTarget();
  a.pathEnd = {end[0], end[1], end[2]};
  a.corners = ag.ncorners;
  for (int i = 0; i < ag.ncorners && i < 4; ++i) {
    const float* c = &ag.cornerVerts[i * 3];
    a.corner[i] = {c[0], c[1], c[2]};
    if (ag.cornerFlags[i] & DT_STRAIGHTPATH_END) a.reachesEnd = true;
  }
  return a;
}

bool NavCrowd::Motion(int slot, Vec3& position, Vec3& velocity) const {
  const dtCrowdAgent& ag = *impl_->crowd->getAgent(slot);
  if (ag.state == DT_CROWDAGENT_STATE_INVALID) return false;
  position = {ag.npos[0], ag.npos[1], ag.npos[2]};
  velocity = {ag.vel[0], ag.vel[1], ag.vel[2]};
  return true;
}

void NavCrowd::Update(float dt, const std::vector<int>& slots, bool skipStill) { impl_->Update(dt, slots, skipStill); }

void NavCrowd::SetSpareUnread(bool spare) { impl_->spareUnread = spare; }

void NavCrowd::WalkBits(int slot, std::vector<std::uint32_t>& out) const {
  const dtCrowdAgent& ag = *impl_->crowd->getAgent(slot);
  const int n[] = {ag.active,
                   ag.state,
                   ag.targetState,
                   ag.partial,
                   ag.targetReplan,
                   ag.nneis,
                   ag.ncorners,
                   ag.corridor.getPathCount(),
                   static_cast<int>(ag.targetRef),
                   static_cast<int>(ag.targetPathqRef)};
  for (const int v : n) out.push_back(static_cast<std::uint32_t>(v));
  for (int i = 0; i < ag.nneis; ++i) {
    out.push_back(static_cast<std::uint32_t>(ag.neis[i].idx));
    PushBits(out, &ag.neis[i].dist, 1);
  }
  PushBits(out, ag.npos, 3);
  PushBits(out, ag.disp, 3);
  PushBits(out, ag.dvel, 3);
  PushBits(out, ag.nvel, 3);
  PushBits(out, ag.vel, 3);
  PushBits(out, &ag.desiredSpeed, 1);
  PushBits(out, ag.targetPos, 3);
  PushBits(out, &ag.targetReplanTime, 1);
  PushBits(out, &ag.topologyOptTime, 1);
  const int corners = std::clamp(ag.ncorners, 0, DT_CROWDAGENT_MAX_CORNERS);
  PushBits(out, ag.cornerVerts, 3 * corners);
  for (int i = 0; i < corners; ++i) {
    out.push_back(ag.cornerFlags[i]);
    out.push_back(ag.cornerPolys[i]);
  }
  PushBits(out, ag.corridor.getPos(), 3);
  PushBits(out, ag.corridor.getTarget(), 3);
  const dtPolyRef* path = ag.corridor.getPath();
  for (int i = 0; i < ag.corridor.getPathCount(); ++i) out.push_back(path[i]);
  // The walls round it, read when it steers round others.
  if (ag.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) {
    PushBits(out, ag.boundary.getCenter(), 3);
    out.push_back(static_cast<std::uint32_t>(ag.boundary.getSegmentCount()));
    for (int i = 0; i < ag.boundary.getSegmentCount(); ++i) PushBits(out, ag.boundary.getSegment(i), 6);
  }
}

}  // namespace eng
