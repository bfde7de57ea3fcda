#pragma once
// The shop screen: a tab per hat, skin and pet group with its card grid, the
// player's money, and a back button that puts the saved loadout back on the
// impostor (undoing any try-on) and returns to the start screen. Each showing
// rebuilds every tab and card.
#include "UI/PlayerItems/ItemsGroupsListControl.h"
#include "engine/core/ListenerList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
class CharacterViewer;

class PlayerItemsControl : public eng::Component {
 public:
  eng::Ref<eng::Button> backButton;
  eng::Ref<eng::Text> moneyText;
  eng::Ref<CharacterViewer> characterViewer;
  eng::Ref<ItemsGroupsListControl> groupsListCtrl;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void Close();
  void BackButton_onClick();
  void PlayerData_moneyChangedEvent(int money);

 private:
  ItemsGroupList shopGroups_;
  eng::ListenerId moneyListener_;
};
