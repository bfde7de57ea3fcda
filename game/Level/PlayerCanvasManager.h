#pragma once
// The screen-space canvas under which every action button and progress bar
// of the level is cloned.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class PlayerCanvasManager : public eng::Component {
 public:
  static inline eng::Ref<PlayerCanvasManager> instance;
  void Awake() override;
};
