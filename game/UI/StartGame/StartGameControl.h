#pragma once
// The start screen: a touch outside its buttons starts play; its buttons lead
// to the weapon upgrades (locked below their level), the daily reward and the
// lucky spin. The upgrades open at their level, or once any weapon has been
// upgraded (a second round starts again at level 1); locked, a tap says when
// they open.
#include "engine/core/ListenerList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class LevelsDoneCard;
class TapNote;

class StartGameControl : public eng::Component, public eng::IPointerDownHandler {
 public:
  eng::Ref<eng::Text> levelInfoText;
  eng::Ref<eng::Button> weaponUpgradeButton;
  eng::Ref<eng::Button> changeCharacterItemsButton;
  eng::Ref<eng::GameObject> lockUpgradeUI;
  eng::Ref<eng::GameObject> playButton;
  eng::Ref<eng::Button> dailyRewardButton;
  eng::Ref<eng::Button> luckySpinButton;
  eng::Ref<TapNote> note;               // answers a tap on the locked upgrades
  eng::Ref<LevelsDoneCard> levelsDone;  // shown once after the last level

  // The weapon upgrade screen can be opened.
  static bool upgradesOpen();

  void Start() override;
  void OnEnable() override;
  void OnPointerDown(eng::PointerEvent& event) override;

  void WeaponUpgradeButton_onClick();
  void LockedUpgradeButton_onClick();
  void ChangeCharacterItemsButton_onClick();
  void DailyRewardButton_OnClick();
  void LuckySpinButton_OnClick();

 private:
  eng::ListenerId upgradeListener_;
};
