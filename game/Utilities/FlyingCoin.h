#pragma once
// One coin of a money effect in flight. It belongs to the screen it flies
// over: when that screen is hidden the coin goes with it (its flight then
// ends silently, the money having been paid by the screen already), so it is
// never seen again over or under the screen that follows.
#include "engine/scene/Component.h"

class FlyingCoin : public eng::Component {
 public:
  void OnDisable() override;
};
