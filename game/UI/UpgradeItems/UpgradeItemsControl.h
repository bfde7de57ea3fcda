#pragma once
// The weapon upgrade screen: a card per weapon the player has, the held one
// selected, and the player's money. Built once, at the screen's first frame.
#include <vector>

#include "UI/UpgradeItems/UpgradeItemsListControl.h"
#include "engine/core/ListenerList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class UpgradeItemsControl : public eng::Component {
 public:
  eng::Ref<UpgradeItemsListControl> upgradeItemsList;
  eng::Ref<eng::Button> backButton;
  eng::Ref<eng::Text> money;

  void Start() override;
  void OnDestroy() override;

  void InitItemsList();
  void BackButton_OnClick();
  void PlayerData_moneyChangedEvent(int amount);

 private:
  PlayerItemList weapons_;
  eng::ListenerId moneyListener_;
};
