#pragma once
// The follow camera: keeps the offset it had to its target at the start and
// its height, and glides half the remaining way each physics step. Moved by
// the steps, it is drawn blended between them, as its target is.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

class CamerController : public eng::Component {
 public:
  static inline eng::Ref<CamerController> instance;

  eng::Ref<eng::Transform> target;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;
  void changeTarget(eng::Transform& newTragetTransform) { target = newTragetTransform; }

 private:
  eng::Vec3 offset;
  float idleYPos = 0;
  float smoothness = 0.5f;
};
