#pragma once
// The start screen: a touch outside its buttons starts play; its buttons lead
// to the weapon upgrades (locked below their level), the daily reward and the
// lucky spin.
#include "engine/core/ListenerList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class StartGameControl : public eng::Component, public eng::IPointerDownHandler {
 public:
  eng::Ref<eng::Text> levelInfoText;
  eng::Ref<eng::Button> weaponUpgradeButton;
  eng::Ref<eng::Button> changeCharacterItemsButton;
  eng::Ref<eng::GameObject> lockUpgradeUI;
  eng::Ref<eng::GameObject> playButton;
  eng::Ref<eng::Button> dailyRewardButton;
  eng::Ref<eng::Button> luckySpinButton;

  void Start() override;
  void OnEnable() override;
  void OnPointerDown(eng::PointerEvent& event) override;

  void WeaponUpgradeButton_onClick();
  void ChangeCharacterItemsButton_onClick();
  void DailyRewardButton_OnClick();
  void LuckySpinButton_OnClick();

 private:
  eng::ListenerId upgradeListener_;
};
