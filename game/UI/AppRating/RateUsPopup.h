#pragma once
// The rate-us popup over the victory screen: tap a star, then rate or later.
// Four or five stars open the store page and end the offers for good. Only
// its own buttons close it.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Button;
}
class AppRating;
class StarControl;

class RateUsPopup : public eng::Component {
 public:
  eng::Ref<AppRating> appRating;
  std::vector<eng::Ref<StarControl>> starTrans;
  int numberStar = 5;
  eng::Ref<eng::Button> rateButton;
  eng::Ref<eng::Button> laterButton;

  void Start() override;
  void RateButton_OnClick();
  void LaterButton_OnClick();

 private:
  void Sc_Rate(int index);
};
