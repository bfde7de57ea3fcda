// The browser build's crowd, over the grid mesh of NavMeshGrid.cpp: the same
// agent life cycle as the native crowd (placing, destinations, nudges,
// stopping distances, speed changes that hold at once), with simpler
// steering: each agent walks its path corners at its speed and acceleration,
// slows into its last corner, and agents with avoidance push apart.
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

// Caps the radius used for pushing apart, in SendParams; Reach goes by the agent's uncapped
// radius.
constexpr float kMaxAgentRadius = 1.0f;
// Step cuts longer frames into pieces of this length: 0.25 s runs as 0.1, 0.1 and 0.05.
constexpr float kLongestCrowdStep = 0.1f;
// A goal or an agent that shifted by less than this counts as a small move, which may keep the
// current path or speed.
constexpr float kSlideLimit = 1.0f;

// How far from the mesh an agent or its goal may lie and still be snapped to it: radius 0.4 gives
// 2, radius 0.75 gives 3.
float Reach(const NavMeshAgent& a) { return std::max(2.0f, a.radius() * 4); }

}  // namespace

// A fixed number of slots, indexed by an agent's slot_. The list is not resized after
// construction, so slots and references to entries hold while the crowd lives.
struct NavigationSystem::Crowd {
  struct Agent {
    bool used = false;
    Vec3 pos, vel;
    std::vector<Vec3> corners;  // still to walk, the path's end last
    bool hasTarget = false;
    bool planning = false;  // asked for, planned in the next update (as the desktop crowd does)
    Vec3 goal;
    bool partial = false;
    float maxSpeed = 0, accel = 0, radius = 0;
    bool avoid = true;
  };
  explicit Crowd(int n) : agents(static_cast<std::size_t>(n)) {}
  std::vector<Agent> agents;
  Agent& at(int slot) { return agents[static_cast<std::size_t>(slot)]; }
  static void Plan(const NavMesh& mesh, Agent& g);
  const Agent& at(int slot) const { return agents[static_cast<std::size_t>(slot)]; }
};

// The limit is on crowd slots, not on registered agents: agents_ may grow past it, and those left
// over fail in Place.
NavigationSystem::NavigationSystem(int maxAgents) : maxAgents_(std::clamp(maxAgents, 1, 1024)) {
  agents_.reserve(static_cast<std::size_t>(maxAgents_));
}

// Agents point back at the system, so they are detached before it goes.
NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* a : agents_) {
    a->system_ = nullptr;
    a->index_ = -1;
    a->slot_ = -1;
  }
}

// Agents stay registered across a rebuild and are placed anew on the new mesh. One that cannot be
// placed is tried again in each Update that runs with a crowd.
bool NavigationSystem::Build(const std::vector<NavPolygon>& floors, const std::vector<NavObstacle>& obstacles,
                             const NavBuildSettings& settings) {
  Clear();
  if (!mesh_.Build(floors, obstacles, settings)) return false;
  crowd_ = std::make_unique<Crowd>(maxAgents_);
  for (std::size_t i = 0; i < agents_.size(); ++i) Place(*agents_[i]);
  return true;
}
// Only the slots and the sent flags are dropped. An agent's wish for a destination survives, so
// Place sends it again after the next Build.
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

// The last agent fills the gap and takes over its index: of five, removing index 1 moves number 4
// there. Setting index_ to -1 comes last, so it also works when the agent removed is the last one.
void NavigationSystem::RemoveAgent(NavMeshAgent& a) {
  if (a.index_ < 0) return;
  Unplace(a);
  const auto at = static_cast<std::size_t>(a.index_);
  agents_[at] = agents_.back();
  agents_[at]->index_ = a.index_;
  agents_.pop_back();
  a.index_ = -1;
}

// Snaps the agent to the mesh, gives it the first free slot and sends its settings and
// destination. Returns true at once if it already has a slot.
bool NavigationSystem::Place(NavMeshAgent& a) {
  if (a.slot_ >= 0) return true;
  if (!crowd_) return false;
  Transform& t = a.transform();
  const auto snapped = mesh_.SamplePosition(t.position(), Reach(a));
  if (!snapped) {
    // Update retries unplaced agents, so the flag keeps this to one message until placing
    // succeeds.
    if (!a.warnedOffMesh_) {
      Log::Warning("Navigation agent " + a.gameObject().name() + " is not near the navigation mesh");
      a.warnedOffMesh_ = true;
    }
    return false;
  }
  int slot = -1;
  for (std::size_t i = 0; i < crowd_->agents.size(); ++i)
    if (!crowd_->agents[i].used) {
      slot = static_cast<int>(i);
      break;
    }
  if (slot < 0) {
    if (!a.warnedOffMesh_) {
      Log::Error("Navigation agent " + a.gameObject().name() + " not added: more than " + std::to_string(maxAgents_) +
                 " agents");
      a.warnedOffMesh_ = true;
    }
    return false;
  }
  // A reused slot still holds the former agent's path and velocity, so it is reset whole.
  crowd_->at(slot) = Crowd::Agent{};
  crowd_->at(slot).used = true;
  crowd_->at(slot).pos = *snapped;
  // Must come before SendParams and SendDestination, which do nothing without a slot.
  a.slot_ = slot;
  SendParams(a);
  a.warnedOffMesh_ = false;
  // Only x and z follow the mesh; the object keeps its own height.
  Vec3 p = t.position();
  p.x = snapped->x;
  p.z = snapped->z;
  t.SetPosition(p);
  // Recorded after the move, or the next Update would take the snap for a move by the game and
  // relocate the agent.
  a.lastPosition_ = t.position();
  if (a.hasDestination_) SendDestination(a);
  return true;
}

void NavigationSystem::Unplace(NavMeshAgent& a) {
  if (a.slot_ >= 0 && crowd_) crowd_->at(a.slot_).used = false;
  a.slot_ = -1;
  a.destinationSent_ = false;
}

// Copies the agent's settings into its slot. Stopped and holding agents get a top speed of 0,
// which also brings their velocity to zero below.
void NavigationSystem::SendParams(NavMeshAgent& a) {
  if (a.slot_ < 0 || !crowd_) return;
  Crowd::Agent& g = crowd_->at(a.slot_);
  g.radius = std::min(a.radius(), kMaxAgentRadius);
  g.accel = a.acceleration();
  g.maxSpeed = (a.isStopped() || a.holding_) ? 0.0f : a.speed();
  g.avoid = a.avoidance();
  a.paramsDirty_ = false;
  // A lower speed holds from now on, not after braking.
  const float v = std::hypot(g.vel.x, g.vel.z);
  // Keeps the direction and cuts the length: moving at 5 with a new limit of 2 scales by 0.4.
  if (v > g.maxSpeed) g.vel = g.vel * (v > 0 ? g.maxSpeed / v : 0.0f);
}

// Clears the velocity only; the path stays, so the agent can walk on later.
void NavigationSystem::Halt(NavMeshAgent& a) {
  if (a.slot_ < 0 || !crowd_) return;
  crowd_->at(a.slot_).vel = {};
}

// Returns true without a slot, since Place sends the destination later. False means no mesh near
// the goal or no path to it, and the slot's former path is then left as it was.
bool NavigationSystem::SendDestination(NavMeshAgent& a, bool following) {
  if (a.slot_ < 0 || !crowd_) return true;
  const auto nearest = mesh_.SamplePosition(a.destination_, Reach(a));
  if (!nearest) return false;
  Crowd::Agent& g = crowd_->at(a.slot_);
  // A destination that creeps along (a pet after its owner) moves the end of
  // the current path, when the way to it from the corner before stays straight.
  if (following && g.hasTarget && !g.planning && !g.corners.empty()) {
    const float dx = nearest->x - g.goal.x, dz = nearest->z - g.goal.z;
    // The point the last leg starts from: the corner before the end, or the agent itself when one
    // corner is left.
    const Vec3 before = g.corners.size() >= 2 ? g.corners[g.corners.size() - 2] : g.pos;
    std::vector<Vec3> leg;
    bool partial = false;
    // A leg of at most two corners has no bend between its ends, so moving the last corner keeps
    // the path valid without planning.
    if (dx * dx + dz * dz < kSlideLimit * kSlideLimit && mesh_.CalculatePath(before, *nearest, leg, &partial) &&
        !partial && leg.size() <= 2) {
      g.corners.back() = *nearest;
      g.goal = *nearest;
      a.destinationSent_ = true;
      return true;
    }
  }
  std::vector<Vec3> probe;
  // The probe's corners are thrown away; it only tells the caller at once whether a path exists.
  // Plan finds the real one in the next step, from where the agent then stands.
  if (!mesh_.CalculatePath(g.pos, *nearest, probe)) return false;
  g.goal = *nearest;
  g.planning = true;
  a.destinationSent_ = true;
  return true;
}

// Replaces the path with one from the agent's present position to its goal. If none is found the
// target is dropped, so HasPath turns false.
void NavigationSystem::Crowd::Plan(const NavMesh& mesh, Agent& g) {
  g.planning = false;
  std::vector<Vec3> corners;
  bool partial = false;
  if (!mesh.CalculatePath(g.pos, g.goal, corners, &partial)) {
    g.hasTarget = false;
    g.corners.clear();
    return;
  }
  if (!corners.empty()) corners.erase(corners.begin());  // where the agent stands
  g.corners = std::move(corners);
  g.partial = partial;
  g.hasTarget = true;
}

// Moves a placed agent to a new spot on the mesh, or returns false and changes nothing when none
// is near.
bool NavigationSystem::Relocate(NavMeshAgent& a, Vec3 position, bool keepDestination) {
  if (a.slot_ < 0 || !crowd_) return false;
  Crowd::Agent& g = crowd_->at(a.slot_);
  const float dx = position.x - g.pos.x, dz = position.z - g.pos.z;
  // A nudge keeps the velocity, a longer jump clears it. Being off by 0.6 on both axes gives 0.72
  // and is a nudge; 0.8 on both gives 1.28 and is not.
  const bool nudge = keepDestination && dx * dx + dz * dz < kSlideLimit * kSlideLimit && (g.hasTarget || g.planning);
  const auto snapped = mesh_.SamplePosition(position, nudge ? kSlideLimit : Reach(a));
  if (!snapped) return false;
  g.pos = *snapped;
  if (!nudge) g.vel = {};
  if (keepDestination && a.hasDestination_) {
    SendDestination(a);
  } else {
    g.corners.clear();
    g.hasTarget = false;
    g.planning = false;
    a.destinationSent_ = false;
  }
  Transform& t = a.transform();
  Vec3 p = t.position();
  p.x = g.pos.x;
  p.z = g.pos.z;
  t.SetPosition(p);
  a.lastPosition_ = t.position();
  return true;
}

// --- agent state ------------------------------------------------------------------

bool NavigationSystem::PathPending(const NavMeshAgent& a) const {
  if (!a.hasDestination_) return false;
  return a.slot_ < 0 || !crowd_ || !a.destinationSent_ || crowd_->at(a.slot_).planning;
}

bool NavigationSystem::HasPath(const NavMeshAgent& a) const {
  if (!a.hasDestination_ || a.slot_ < 0 || !crowd_ || !a.destinationSent_) return false;
  return crowd_->at(a.slot_).hasTarget && !crowd_->at(a.slot_).planning;
}

bool NavigationSystem::PathPartial(const NavMeshAgent& a) const { return HasPath(a) && crowd_->at(a.slot_).partial; }

// Sums the legs on the ground plane: from 0,0 by way of 3,0 to 3,4 is 7. Without a path it is
// infinite, so it cannot pass for having arrived.
float NavigationSystem::RemainingDistance(const NavMeshAgent& a) const {
  if (!HasPath(a)) return std::numeric_limits<float>::infinity();
  const Crowd::Agent& g = crowd_->at(a.slot_);
  float total = 0, x = g.pos.x, z = g.pos.z;
  for (const Vec3& c : g.corners) {
    total += std::hypot(c.x - x, c.z - z);
    x = c.x;
    z = c.z;
  }
  return total;
}

Vec3 NavigationSystem::Velocity(const NavMeshAgent& a) const {
  if (a.slot_ < 0 || !crowd_) return {};
  const Vec3 v = crowd_->at(a.slot_).vel;
  return {v.x, 0, v.z};
}

bool NavigationSystem::OnMesh(const NavMeshAgent& a) const { return a.slot_ >= 0 && crowd_; }

// --- frame ----------------------------------------------------------------------
void NavigationSystem::Adopt(World& world) {
  // Set first, so the scene is searched once; agents already registered are told by their index
  // and skipped.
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

// Needs a crowd, which Update checks. Each piece of time plans the waiting paths first, then moves
// the agents one by one, so later ones see the new positions of earlier ones.
void NavigationSystem::Step(float dt) {
  for (float left = dt; left > 1e-6f; left -= kLongestCrowdStep) {
    const float h = std::min(left, kLongestCrowdStep);
    auto& all = crowd_->agents;
    for (Crowd::Agent& g : all)
      if (g.used && g.planning) Crowd::Plan(mesh_, g);
    for (Crowd::Agent& g : all) {
      if (!g.used) continue;
      // Corners reached drop off; the way to the next one at full speed,
      // slowing into the last.
      while (!g.corners.empty() && std::hypot(g.corners.front().x - g.pos.x, g.corners.front().z - g.pos.z) < 0.01f &&
             g.corners.size() > 1)
        g.corners.erase(g.corners.begin());
      Vec3 want{};
      if (g.hasTarget && !g.corners.empty()) {
        const Vec3 c = g.corners.front();
        const float dx = c.x - g.pos.x, dz = c.z - g.pos.z, d = std::hypot(dx, dz);
        if (d > 1e-4f) {
          float speed = g.maxSpeed;
          // Braking into the end at the agent's acceleration, so it stops there.
          if (g.corners.size() == 1) speed = std::min(speed, std::sqrt(2 * std::max(g.accel, 0.1f) * d));
          want = {dx / d * speed, 0, dz / d * speed};
        }
      }
      // Agents with a top speed of 0 do not give way, but others still push off from them.
      if (g.avoid && g.maxSpeed > 0) {
        const float wl = std::hypot(want.x, want.z);
        for (const Crowd::Agent& o : all) {
          if (&o == &g || !o.used || !o.avoid) continue;
          const float dx = g.pos.x - o.pos.x, dz = g.pos.z - o.pos.z, d = std::hypot(dx, dz);
          const float touch = g.radius + o.radius;
          // Two agents on the same spot have no direction to part in, hence the lower bound, which
          // also avoids dividing by zero.
          if (d < touch * 1.2f && d > 1e-4f) {
            // Grows as they close in: with radii of 0.5, a distance of 1 and speed 3, the push is
            // 0.2 * 3 * 2 = 1.2.
            const float push = (touch * 1.2f - d) / touch * g.maxSpeed * 2;
            want.x += dx / d * push;
            want.z += dz / d * push;
          }
          // One ahead on the way: keep right of it, so two meeting pass.
          if (wl > 1e-3f && d > 1e-4f && d < touch * 4) {
            const float fx = want.x / wl, fz = want.z / wl;
            const float ahead = -(dx * fx + dz * fz);
            const float side = -(dx * -fz + dz * fx);  // the other's offset to the left
            if (ahead > 0 && std::fabs(side) < touch * 1.2f) {
              // Fades out with distance: nothing at four times the touching distance, half the top
              // speed at twice.
              const float k = g.maxSpeed * (1 - d / (touch * 4));
              // One straight ahead counts as on the left, so two meeting head-on both step to
              // their right.
              const float toRight = side >= 0 ? 1.0f : -1.0f;
              want.x += fz * toRight * k;
              want.z += -fx * toRight * k;
            }
          }
        }
      }
      // Limits the change of velocity in this piece of time: acceleration 8 over 0.1 s allows 0.8.
      const float most = g.accel * h;
      Vec3 dv{want.x - g.vel.x, 0, want.z - g.vel.z};
      const float dl = std::hypot(dv.x, dv.z);
      if (dl > most && dl > 0) dv = dv * (most / dl);
      g.vel = {g.vel.x + dv.x, 0, g.vel.z + dv.z};
      if (!g.hasTarget || g.corners.empty()) {
        // Without a path, an avoiding agent keeps its velocity so that others can push it aside;
        // the rest stand still.
        if (!g.avoid || g.maxSpeed <= 0) g.vel = {};
      }
      Vec3 next{g.pos.x + g.vel.x * h, g.pos.y, g.pos.z + g.vel.z * h};
      // Never past the corner it heads for.
      if (!g.corners.empty()) {
        const Vec3 c = g.corners.front();
        const float before = std::hypot(c.x - g.pos.x, c.z - g.pos.z);
        const float moved = std::hypot(next.x - g.pos.x, next.z - g.pos.z);
        // With 0.3 left, a move of 0.5 would overshoot and swing back, so it ends on the corner.
        // At the last corner the agent also stops.
        if (moved >= before && want.x * want.x + want.z * want.z > 0) {
          next = {c.x, c.y, c.z};
          if (g.corners.size() == 1) g.vel = {};
        }
      }
      // Slide along walls: the move whole, else each axis alone.
      if (auto on = mesh_.SamplePosition(next, 0.0f)) {
        // A distance of 0 accepts only a point with mesh right above or below it; taking the
        // sample makes the height follow the mesh.
        g.pos = *on;
      } else if (auto ox = mesh_.SamplePosition({next.x, g.pos.y, g.pos.z}, 0.0f)) {
        g.pos = *ox;
        // The blocked axis loses its speed, so none builds up against the wall.
        g.vel.z = 0;
      } else if (auto oz = mesh_.SamplePosition({g.pos.x, g.pos.y, next.z}, 0.0f)) {
        g.pos = *oz;
        g.vel.x = 0;
      } else {
        g.vel = {};
      }
    }
  }
}

void NavigationSystem::Update(World& world) {
  // Comes before the crowd check, so a scene's agents are registered even while there is no mesh.
  if (!adopted_) Adopt(world);
  const float dt = world.time().deltaTime;
  if (!crowd_ || dt <= 0) return;
  // Index loops: placing an agent never changes the list, but stays cheap.
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    if (a.slot_ < 0) {
      // Nothing more is needed here: Place has already sent the settings and recorded the
      // position.
      Place(a);
      continue;
    }
    if (a.paramsDirty_) SendParams(a);
    const Vec3 p = a.transform().position();
    // A transform that differs from the recorded position was moved from outside, so the crowd
    // follows it before stepping. If that spot is off the mesh, the loop below puts the object
    // back.
    if (p.x != a.lastPosition_.x || p.z != a.lastPosition_.z) Relocate(a, p, true);
    if (a.isStopped_ || a.holding_ || a.speed_ <= 0) Halt(a);
  }
  Step(dt);
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    if (a.slot_ < 0) continue;
    const Crowd::Agent& ag = crowd_->at(a.slot_);
    Transform& t = a.transform();
    Vec3 p = t.position();
    if (p.x != ag.pos.x || p.z != ag.pos.z) {
      p.x = ag.pos.x;
      p.z = ag.pos.z;
      t.SetPosition(p);
    }
    const float vx = ag.vel.x, vz = ag.vel.z;
    // Below a speed of 0.1 the direction is too unsteady to turn by, so the agent keeps its
    // heading.
    if (a.updateRotation_ && a.angularSpeed_ > 0 && vx * vx + vz * vz > 0.01f) {
      const float current = t.rotation().Yaw();
      // The loops below pick the shorter way round: from 170 to -170 is -340, which becomes 20.
      float turn = std::atan2(vx, vz) * kRad2Deg - current;
      while (turn > 180) turn -= 360;
      while (turn < -180) turn += 360;
      // Degrees allowed in this frame: 120 a second over 0.05 s is 6.
      const float most = a.angularSpeed_ * dt;
      turn = std::clamp(turn, -most, most);
      t.SetRotation(Quat::AngleAxis(current + turn, Vec3::Up()));
    }
    if (a.stoppingDistance_ > 0 && !a.holding_ && HasPath(a) && RemainingDistance(a) <= a.stoppingDistance_) {
      // Must be set before SendParams, which turns it into a top speed of 0. The path stays, so
      // the remaining distance can still be read.
      a.holding_ = true;
      SendParams(a);
      Halt(a);
    }
    // Taken after the writes above, so the next Update sees only moves made by others.
    a.lastPosition_ = t.position();
  }
}

}  // namespace eng
