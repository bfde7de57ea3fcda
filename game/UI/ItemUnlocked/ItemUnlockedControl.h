#pragma once
// The item-won popup. For the top prize its use button equips the item and
// runs the win; for the lucky spin and the daily reward its claim button
// returns to the screen the item came from. The item is already owned when
// the popup shows it.
#include "UI/GamePlayUIControl.h"
#include "engine/scene/Handle.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

class ItemUnlockedControl : public ItemUnlockedView {
 public:
  eng::Ref<eng::Button> useIt;  // may be absent
  eng::Ref<eng::Button> claim;  // may be absent
  eng::Ref<eng::Image> itemUnlocked;

  void OnEnable() override;
  void Start() override;

  void Show();
  void Close();
  void Claim_Onclick();
  void UseIt_OnClick();

 protected:
  void ApplyModel(const ItemData* model) override;

 private:
  void ShowButtonsFor(UNLOCK_TYPE type);
};
