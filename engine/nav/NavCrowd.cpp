// Detour's crowd, through its public calls only: the crowd's own update does
// all its work for every agent, and the steps it has no call for (a halt, a
// nudge along the mesh, a fresh place, a creeping path end) are made of the
// agent's corridor's own calls and its documented fields, as the browser's
// crowd (web/NavCrowdWeb.cpp) makes them on its build of the library.
#include "engine/nav/internal/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace eng {

// Owns the Detour crowd and frees it, hence no copying. The mesh is only referenced, so it has to
// outlive the crowd.
struct NavCrowd::Impl {
  explicit Impl(const NavMesh& m) : mesh(m), crowd(dtAllocCrowd()) {}
  ~Impl() { dtFreeCrowd(crowd); }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  const NavMesh& mesh;
  dtCrowd* crowd;
  dtQueryFilter filter;

  // The slot must be a valid agent index, because the pointer is dereferenced as it comes.
  dtCrowdAgent& at(int slot) const { return *crowd->getEditableAgent(slot); }
};

namespace {

// Translates the engine's settings into Detour's. Without avoidance both the obstacle avoidance
// and the separation flags stay off, so neighbours no longer influence the agent's steering.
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

// Scales the actual, the adjusted and the desired velocity by the same factor, so the three keep
// their directions and proportions.
void ScaleVelocity(dtCrowdAgent& ag, float k) {
  dtVscale(ag.vel, ag.vel, k);
  dtVscale(ag.nvel, ag.nvel, k);
  dtVscale(ag.dvel, ag.dvel, k);
}

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh) : impl_(std::make_unique<Impl>(mesh)) {}
NavCrowd::~NavCrowd() = default;

// Has to succeed before agents are added: init allocates the agent slots and ties the crowd to the
// mesh's Detour data.
bool NavCrowd::Start(int maxAgents, float maxAgentRadius) {
  dtCrowd* crowd = impl_->crowd;
  if (!crowd || !crowd->init(maxAgents, maxAgentRadius, impl_->mesh.detourMesh())) return false;
  // Avoidance qualities from rough to fine; agents use the third.
  const struct { unsigned char divs, rings, depth; } quality[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    // Starts from the parameters the crowd already holds, so the fields not set below keep
    // Detour's defaults.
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
  // Detour reports success even when the search box holds no polygon and then leaves the reference
  // 0, so the reference is what decides. The outputs stay untouched in that case.
  if (!ref) return false;
  polygon = ref;
  nearest = {out[0], out[1], out[2]};
  return true;
}

int NavCrowd::Add(Vec3 position, const NavCrowdParams& params) {
  const dtCrowdAgentParams p = DetourParams(params);
  const float pos[3] = {position.x, position.y, position.z};
  // Detour returns -1 when every slot is taken.
  return impl_->crowd->addAgent(pos, &p);
}

void NavCrowd::Remove(int slot) { impl_->crowd->removeAgent(slot); }

void NavCrowd::SetParams(int slot, const NavCrowdParams& params) {
  const dtCrowdAgentParams p = DetourParams(params);
  impl_->crowd->updateAgentParameters(slot, &p);
  dtCrowdAgent& ag = impl_->at(slot);
  // Read after the update, so this is the new limit. An agent moving at 4 with a new limit of 1 is
  // scaled by 0.25 at once instead of braking over several updates, and a limit of 0 stops it
  // dead.
  const float most = ag.params.maxSpeed;
  const float v = dtVlen(ag.vel);
  if (v > most) ScaleVelocity(ag, v > 0 ? most / v : 0);
}

// Clears the velocities only; the corridor and the target stay, so the agent can set off again
// along the same path.
void NavCrowd::Halt(int slot) {
  dtCrowdAgent& ag = impl_->at(slot);
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
}

bool NavCrowd::RequestTarget(int slot, std::uint32_t polygon, Vec3 position) {
  const float pos[3] = {position.x, position.y, position.z};
  // This only files the request; the path itself is searched for during later crowd updates.
  return impl_->crowd->requestMoveTarget(slot, polygon, pos);
}

void NavCrowd::ResetTarget(int slot) { impl_->crowd->resetMoveTarget(slot); }

// Shifts the end of an existing path without planning again. It needs a valid target and a move
// shorter than slideLimit, so a limit of 0 refuses every move. The corridor slides its end along
// the mesh and may stop at a wall, so the result must lie within 1 cm of the wanted point (1e-4 is
// the squared distance). When that last test fails the corridor's end has already been moved.
bool NavCrowd::MoveTarget(int slot, Vec3 position, float slideLimit) {
  dtCrowdAgent& ag = impl_->at(slot);
  const float to[3] = {position.x, position.y, position.z};
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || dtVdist2DSqr(to, ag.targetPos) >= slideLimit * slideLimit ||
      !ag.corridor.moveTargetPosition(to, impl_->mesh.query(), &impl_->filter) ||
      dtVdist2DSqr(ag.corridor.getTarget(), to) >= 1e-4f)
    return false;
  // Keeps the crowd's own record of the target in step with the corridor's new end.
  dtVcopy(ag.targetPos, ag.corridor.getTarget());
  ag.targetRef = ag.corridor.getLastPoly();
  return true;
}

void NavCrowd::Nudge(int slot, Vec3 position) {
  dtCrowdAgent& ag = impl_->at(slot);
  const float at[3] = {position.x, position.y, position.z};
  ag.corridor.movePosition(at, impl_->mesh.query(), &impl_->filter);
  // The corridor slides along the mesh and can stop short at an edge, so the agent takes the
  // position actually reached, not the one asked for.
  dtVcopy(ag.npos, ag.corridor.getPos());
}

// Starts the agent afresh on a polygon that must contain the position. Corners, neighbours and the
// boundary belong to the old place and are dropped, and the walking state revives an agent that
// had become invalid. The target state is not touched here.
void NavCrowd::Reset(int slot, std::uint32_t polygon, Vec3 position) {
  dtCrowdAgent& ag = impl_->at(slot);
  const float pos[3] = {position.x, position.y, position.z};
  ag.corridor.reset(polygon, pos);
  ag.boundary.reset();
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
  // The cast relies on NavTarget listing its values in the same order as Detour's target states.
  a.target = static_cast<NavTarget>(ag.targetState);
  a.partial = ag.partial;
  a.position = {ag.npos[0], ag.npos[1], ag.npos[2]};
  a.velocity = {ag.vel[0], ag.vel[1], ag.vel[2]};
  a.pathPolygons = ag.corridor.getPathCount();
  const float* end = ag.corridor.getTarget();
  a.pathEnd = {end[0], end[1], end[2]};
  a.corners = ag.ncorners;
  // At most four corners are copied, three floats each, so corner 2 starts at index 6. The end of
  // the path is reported only when its flag is on one of these.
  for (int i = 0; i < ag.ncorners && i < 4; ++i) {
    const float* c = &ag.cornerVerts[i * 3];
    a.corner[i] = {c[0], c[1], c[2]};
    if (ag.cornerFlags[i] & DT_STRAIGHTPATH_END) a.reachesEnd = true;
  }
  return a;
}

// The short form of Agent for position and velocity; on false both outputs keep their old values.
bool NavCrowd::Motion(int slot, Vec3& position, Vec3& velocity) const {
  const dtCrowdAgent& ag = *impl_->crowd->getAgent(slot);
  if (ag.state == DT_CROWDAGENT_STATE_INVALID) return false;
  position = {ag.npos[0], ag.npos[1], ag.npos[2]};
  velocity = {ag.vel[0], ag.vel[1], ag.vel[2]};
  return true;
}

void NavCrowd::Update(float dt) { impl_->crowd->update(dt, nullptr); }

}  // namespace eng
