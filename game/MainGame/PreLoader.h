#pragma once
// The first scene's only job: open the level the profile is on.
#include "engine/scene/Component.h"

class PreLoader : public eng::Component {
 public:
  void Start() override;
};
