#pragma once
// One card of the shop: the item's picture, its price and the videos left,
// and the buttons of its three states: for sale (buy, video), owned (use) and
// worn (remove). A tap on the card outside its buttons tries the item on the
// impostor without touching the saved loadout. Every card refreshes on every
// change of the inventory.
#include "Utilities/UI/ModelView.h"
#include "engine/core/ListenerList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class Button;
class Image;
}  // namespace eng
class ItemData;
class PlayerController;

class ItemControl : public ModelView<const ItemData>, public eng::IPointerClickHandler {
 public:
  eng::Ref<eng::Image> itemImage;
  eng::Ref<eng::Button> buyButton;
  eng::Ref<eng::Button> viewVideoButton;
  eng::Ref<eng::Button> useButton;
  eng::Ref<eng::Button> removeButton;
  eng::ListenerList<ItemControl&> OnSelectedItem;

  bool selected() const { return _selected; }
  void SetSelected(bool value);

  bool isPlayerItem() const;
  bool isUsing() const;
  bool canBuy() const;
  PlayerController* player() const;

  void Start() override;
  void OnDestroy() override;
  void OnPointerClick(eng::PointerEvent& eventData) override;

  void UpdateUIState();
  void UpdateViewADVideoState();
  void PreviewCharacter();

  void BuyButton_onClick();
  void ViewVideoButton_onClick();
  void UseButton_onClick();
  void RemoveButton_onClick();

 protected:
  void ApplyModel(const ItemData* item) override;

 private:
  bool _selected = false;
  eng::ListenerId changedListener_;
  eng::ListenerId upgradeListener_;
  eng::ListenerId moneyListener_;

  void ShowPrice();
};
