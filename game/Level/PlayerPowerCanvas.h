#pragma once
// A panel of the level's display that the scene's buttons open and close.
#include "engine/scene/Component.h"

class PlayerPowerCanvas : public eng::Component {
 public:
  void Show();
  void Close();
};
