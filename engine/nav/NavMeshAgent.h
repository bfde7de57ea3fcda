#pragma once
// Walks its object over the level's navigation mesh toward a destination,
// steering round walls and other agents. It moves the transform in x and z
// (the height stays as it is) once per frame, after Update. A body on the
// same object should be kinematic, so that the physics follows the agent.
//
// The agent joins the navigation when enabled on an active object; disabled
// it stops at once and forgets its path (SetDestination again after
// re-enabling). Moving the transform from game code moves the agent there,
// keeping its destination.
#include <limits>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class NavigationSystem;

class NavMeshAgent : public Component {
 public:
  NavMeshAgent() = default;
  ~NavMeshAgent() override;

  // Metres per second; 0 holds the agent where it is, from this frame on.
  float speed() const { return speed_; }
  void SetSpeed(float speed);
  // Metres per second squared, for starting and turning.
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration);
  // Degrees per second at which the transform turns to face its way.
  float angularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond > 0 ? degreesPerSecond : 0; }
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool update) { updateRotation_ = update; }
  // The agent halts once this close to its destination (along its path).
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance > 0 ? distance : 0; }
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }

  // Whether the agent steers round and keeps apart from other agents. Off,
  // agents walk through one another, so two meeting in a narrow doorway
  // never lock each other in place.
  bool avoidance() const { return avoidance_; }
  void SetAvoidance(bool avoid) {
    avoidance_ = avoid;
    ParamsChanged();
  }

  // Stopped agents keep their path and destination and go on when resumed.
  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped);

  // Plans a walk to the point of the mesh nearest `target`. Returns false,
  // keeping the current walk, when no mesh lies near the target or the agent
  // is not enabled. Before the level's mesh exists the destination is kept
  // and planned once it does. Setting the same destination again each frame
  // costs nothing and does not restart the walk.
  bool SetDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  void ResetPath();

  // A path is being planned (right after SetDestination, or while the mesh
  // is missing).
  bool pathPending() const;
  // A planned path exists (also once the agent stands at its end).
  bool hasPath() const;
  // Whether the path reaches the destination or only gets as close as it can.
  bool pathPartial() const;
  // Along the path; 0 without a destination, infinity while pending.
  float remainingDistance() const;
  // Metres per second, y = 0.
  Vec3 velocity() const;
  bool isOnNavMesh() const;

  // Puts the agent at the mesh point nearest `position` and forgets its
  // path. False (and the agent unmoved) when no mesh lies near; without any
  // mesh yet the transform moves and false is returned.
  bool Warp(Vec3 position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  void ParamsChanged();

  NavigationSystem* system_ = nullptr;
  int index_ = -1;  // in the system's list
  int slot_ = -1;   // in the crowd
  Vec3 lastPosition_;
  Vec3 destination_;
  bool hasDestination_ = false;
  bool destinationSent_ = false;
  bool paramsDirty_ = true;
  bool warnedOffMesh_ = false;
  bool holding_ = false;  // within the stopping distance of its destination

  float speed_ = 3.5f;
  float acceleration_ = 8;
  float angularSpeed_ = 120;
  float stoppingDistance_ = 0;
  float radius_ = 0.5f;
  float height_ = 2;
  bool updateRotation_ = true;
  bool isStopped_ = false;
  bool avoidance_ = true;
};

}  // namespace eng
