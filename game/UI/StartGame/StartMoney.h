#pragma once
// The start screen's coin count: the player's money in the top corner, as
// the reward screens show it, counting up when it changes (a daily reward or
// a spin paid behind it).
#include "Utilities/MoneyCounter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Text;
}

class StartMoney : public eng::Component {
 public:
  eng::Ref<eng::Text> money;

  void OnEnable() override;
  void OnDisable() override;

 private:
  MoneyCounter counter_;
};
