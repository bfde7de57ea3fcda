// The browser build's crowd: Detour's crowd in the page's Recast/Detour
// module (NavPort.js), agent by agent through its handle.
#include <cstring>

#include "engine/nav/internal/NavCrowd.h"
#include "engine/nav/internal/NavTileMesh.h"
#include "engine/nav/web/NavPort.h"

namespace eng {

// The crowd's handle in the page's module and the mesh it walks on. The mesh is held by reference,
// so it must outlive the crowd. The handle stays 0 until Start succeeds, and the destructor closes
// only a nonzero one; copying is off because two owners would close the same handle twice.
struct NavCrowd::Impl {
  explicit Impl(const NavMesh& m) : mesh(m) {}
  ~Impl() {
    if (handle) stw_crowd_close(handle);
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  const NavMesh& mesh;
  int handle = 0;
};

namespace {

// Parameters flattened to eight floats, since the module is handed a bare pointer. The order is
// part of the contract with it, so a field moved here must move there too. Avoidance travels as 1
// or 0.
struct Packed {
  float v[8];
  explicit Packed(const NavCrowdParams& p)
      : v{p.radius,
          p.height,
          p.maxAcceleration,
          p.maxSpeed,
          p.pathOptimizationRange,
          p.collisionQueryRange,
          p.separationWeight,
          p.avoidance ? 1.0f : 0.0f} {}
};

struct Point {
  float v[3];
  explicit Point(Vec3 p) : v{p.x, p.y, p.z} {}
};

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh) : impl_(std::make_unique<Impl>(mesh)) {}
NavCrowd::~NavCrowd() = default;

// Needs a mesh that is already open: a mesh handle of 0 ends here before any crowd is made. The
// other calls pass the handle set here.
bool NavCrowd::Start(int maxAgents, float maxAgentRadius) {
  const int mesh = NavWebHandle(impl_->mesh.tileMesh());
  if (!mesh) return false;
  // Avoidance qualities from rough to fine (divisions, rings, depth); agents use the third.
  const unsigned char quality[12] = {5, 2, 1, 5, 2, 2, 7, 2, 3, 7, 3, 3};
  impl_->handle = stw_crowd_open(mesh, maxAgents, maxAgentRadius, quality);
  return impl_->handle != 0;
}

// Asks the tile mesh, not the crowd, so it needs no crowd handle. On a miss both outputs keep
// their old values.
bool NavCrowd::Nearest(Vec3 center, Vec3 extents, std::uint32_t& polygon, Vec3& nearest) const {
  float out[3];
  const std::uint32_t ref = impl_->mesh.tileMesh().Nearest(Point(center).v, Point(extents).v, out);
  if (!ref) return false;
  polygon = ref;
  nearest = {out[0], out[1], out[2]};
  return true;
}

int NavCrowd::Add(Vec3 position, const NavCrowdParams& params) {
  return stw_crowd_add(impl_->handle, Point(position).v, Packed(params).v);
}
void NavCrowd::Remove(int slot) { stw_crowd_remove(impl_->handle, slot); }
void NavCrowd::SetParams(int slot, const NavCrowdParams& params) {
  stw_crowd_params(impl_->handle, slot, Packed(params).v);
}
void NavCrowd::Halt(int slot) { stw_crowd_halt(impl_->handle, slot); }
bool NavCrowd::RequestTarget(int slot, std::uint32_t polygon, Vec3 position) {
  return stw_crowd_request(impl_->handle, slot, polygon, Point(position).v) != 0;
}
void NavCrowd::ResetTarget(int slot) { stw_crowd_reset_target(impl_->handle, slot); }
bool NavCrowd::MoveTarget(int slot, Vec3 position, float slideLimit) {
  return stw_crowd_move_target(impl_->handle, slot, Point(position).v, slideLimit) != 0;
}
void NavCrowd::Nudge(int slot, Vec3 position) { stw_crowd_nudge(impl_->handle, slot, Point(position).v); }
void NavCrowd::Reset(int slot, std::uint32_t polygon, Vec3 position) {
  stw_crowd_reset(impl_->handle, slot, polygon, Point(position).v);
}

NavCrowdAgent NavCrowd::Agent(int slot) const {
  // 15 fixed floats, then room for four corners of three floats each: 15 + 4 * 3 = 27. Zeroed
  // first, so whatever the module leaves unwritten reads as zero and the agent as not walking.
  float f[27];
  std::memset(f, 0, sizeof f);
  stw_crowd_agent(impl_->handle, slot, f);
  NavCrowdAgent a;
  a.walking = f[0] != 0;
  // The number crosses as a float, so the module's target states must be numbered as NavTarget is.
  a.target = static_cast<NavTarget>(static_cast<int>(f[1]));
  a.partial = f[2] != 0;
  a.position = {f[3], f[4], f[5]};
  a.velocity = {f[6], f[7], f[8]};
  a.pathPolygons = static_cast<int>(f[9]);
  a.pathEnd = {f[10], f[11], f[12]};
  a.corners = static_cast<int>(f[13]);
  a.reachesEnd = f[14] != 0;
  // Corner i starts at 15 + 3 * i, so the fourth ends at f[26], the last float. The bound of four
  // holds whatever count is reported.
  for (int i = 0; i < a.corners && i < 4; ++i) a.corner[i] = {f[15 + 3 * i], f[16 + 3 * i], f[17 + 3 * i]};
  return a;
}

// Reads the whole agent to get two fields; when it is not walking, the outputs are left as they
// were.
bool NavCrowd::Motion(int slot, Vec3& position, Vec3& velocity) const {
  const NavCrowdAgent a = Agent(slot);
  if (!a.walking) return false;
  position = a.position;
  velocity = a.velocity;
  return true;
}

void NavCrowd::Update(float dt) { stw_crowd_update(impl_->handle, dt); }

}  // namespace eng
