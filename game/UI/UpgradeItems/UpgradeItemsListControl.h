#pragma once
// The row of weapon cards on the upgrade screen, cloned from the sample card
// below it and fitted every frame so a fixed number of cards fills the width.
// One card at a time is selected.
#include <vector>

#include "Utilities/UI/ModelView.h"
#include "engine/scene/Handle.h"

namespace eng {
class Transform;
}
class PlayerItem;
class UpgradeItemControl;

using PlayerItemList = std::vector<PlayerItem*>;

class UpgradeItemsListControl : public ModelView<PlayerItemList> {
 public:
  int itemsPerWidth = 2;
  eng::Ref<UpgradeItemControl> itemSample;
  std::vector<eng::Ref<UpgradeItemControl>> items;

  UpgradeItemControl* selectItem() const { return _selectItem.Get(); }

  void Start() override;
  void Update() override;
  void ClearItems();
  UpgradeItemControl* CreateItem(PlayerItem* entry);
  void SetSelectedItemModel(const PlayerItem* entry);
  void UpdateLayout(int perWidth);

 protected:
  void ExecInitUI() override;
  void ApplyModel(PlayerItemList* entries) override;

 private:
  void SetSelectItem(UpgradeItemControl* value);

  eng::Ref<UpgradeItemControl> _selectItem;
  std::vector<eng::Transform*> cardTransforms_;  // reused every frame
};
