#pragma once
// One weapon card of the upgrade screen: the picture of the weapon's current
// level, the bar of videos counted toward the next level, and the money and
// video buttons, which go away at the top level. Selecting the card makes its
// weapon the held one; while cards are shown, so is the impostor's hand.
#include "Utilities/UI/ModelView.h"
#include "engine/core/ListenerList.h"
#include "engine/scene/Handle.h"

namespace eng {
class Button;
class Image;
class Slider;
}  // namespace eng
class CanSelectUI;
class PlayerItem;

class UpgradeItemControl : public ModelView<PlayerItem> {
 public:
  eng::Ref<eng::Image> selectedImage;
  eng::Ref<eng::Image> itemImage;
  eng::Ref<eng::Button> buyButton;
  eng::Ref<eng::Button> viewVideoButton;
  eng::Ref<CanSelectUI> itemSelector;
  eng::Ref<eng::Slider> upgradeSlider;
  // What the next level gives: its picture, shown while a level is left to buy.
  eng::Ref<eng::GameObject> nextLevel;
  eng::Ref<eng::Image> nextLevelImage;
  eng::ListenerList<UpgradeItemControl&> selectEvent;

  bool selected() const { return _selected; }
  void SetSelected(bool value);

  bool isPlayerItem() const;
  bool isUsing() const;
  bool canUpgrade() const;
  bool canUpgradeByMoney() const;
  // Price of the next level and the videos it takes, from the catalog's tables.
  int price() const;
  int videosForNextLevel() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  void UpdateUIState();
  void UpdateViewADVideoState();

  void ItemSelector_selectEvent();
  void ViewVideoButton_onClick();
  void BuyButton_onClick();

 protected:
  void ApplyModel(PlayerItem* entry) override;

 private:
  void RedrawImpostor();
  void ShowPrice();
  void ShowNextLevel();
  float VideoFraction() const;

  bool _selected = false;
  eng::ListenerId upgradeListener_;
  eng::ListenerId selectorListener_;
  eng::ListenerId moneyListener_;
};
