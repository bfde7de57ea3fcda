#pragma once
// The top prize screen, shown before the win when the player holds more than
// two keys: a grid of chests, one key each, one of them holding an item the
// player does not own yet (shown beforehand). When the keys run out the
// player may watch one video for 3 more; the second time they run out the
// screen goes on by itself. Going on runs the win, after the item-won popup
// when the prize was found.
#include "Utilities/UI/ModelView.h"
#include "engine/core/ListenerList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

#include <functional>

namespace eng {
class Button;
class Image;
class Transform;
}  // namespace eng
class ItemData;
class PlayerData;

class TopPrizeControl : public ModelView<const ItemData> {
 public:
  int numberChestPerWidth = 3;
  int numbeChestPerHeight = 3;
  eng::Ref<eng::Transform> chestContainer;
  eng::Ref<eng::GameObject> keys;
  eng::Ref<eng::Button> viewVideo;
  eng::Ref<eng::Button> noThanks;
  eng::Ref<eng::Button> close;
  eng::Ref<eng::Image> topPrizeItem;

  int numberChest() const { return numberChestPerWidth * numbeChestPerHeight; }
  bool unlockedNewItem() const { return unlockedNewItem_; }
  bool viewedAds() const { return viewedAds_; }

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void InitChest();
  void InitLayout();
  void ClearChestContainer();
  void ViewVideo_OnClick();
  void NoThanks_OnClick();
  void Close_OnClick();
  void ChestControl_OnUnlockItem();
  void PlayerData_keysNumberChangedEvent(PlayerData& sender, int keysNumber);

 protected:
  void ApplyModel(const ItemData* model) override;

 private:
  eng::Routine ShowButtonNoThanks();
  eng::Routine RunFuncAsync(float time, std::function<void()> action);

  bool unlockedNewItem_ = false;
  bool viewedAds_ = false;
  eng::ListenerId keysListener_;
};
