#pragma once
// One day of the five-day calendar: the day's caption, its money amount or
// item icon, and what the player can do with it at a glance (due: nothing
// over it; claimed: mask and tick; not yet due: mask and lock).
#include "Utilities/UI/ModelView.h"
#include "engine/scene/Handle.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class PlayerDailyReward;

class DailyRewardBox : public ModelView<PlayerDailyReward> {
 public:
  eng::Ref<eng::Text> day;
  eng::Ref<eng::Image> rewardImage;
  eng::Ref<eng::Text> moneyText;  // a box template may lack it
  eng::Ref<eng::GameObject> maskImage;
  eng::Ref<eng::GameObject> lockImage;
  eng::Ref<eng::GameObject> tickImage;
  bool canReceived = false;
  bool hasReceived = false;

  // Claims the day when it is due (marks it, stamps today, saves) and shows it
  // claimed; a box not due ignores it.
  void ReceivedReward();
  void ResetState();

 protected:
  // A null model (the calendar was replaced) keeps what the box shows.
  void ApplyModel(PlayerDailyReward* model) override;
};
