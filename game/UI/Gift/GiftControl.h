#pragma once
// The gift screen: the item a win has brought to 100 percent, claimed (behind
// a rewarded video when ads are on) or given up with a button that shows up
// after a delay. Both ways lead on to the victory screen.
#include "Models/UnlockingItem.h"
#include "Utilities/UI/ModelView.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

class GiftControl : public ModelView<UnlockingItem> {
 public:
  eng::Ref<eng::Button> claim;
  eng::Ref<eng::Button> loseIt;
  eng::Ref<eng::Image> unlockingItem;

  void OnEnable() override;
  void Start() override;

  void Claim_OnClick();
  void LoseIt_OnClick();

 protected:
  void ApplyModel(UnlockingItem* model) override;

 private:
  eng::Routine ShowLoseItButton();
  void TakeItem();
};
