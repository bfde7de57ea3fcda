#pragma once
// One chest of the top prize screen. A tap opens it for one key: the prize
// chest grants its item, the others pay 10 to 980 money. Open chests and
// taps without keys are ignored.
#include "engine/core/ListenerList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class ItemData;
class PlayerData;

class ChestControl : public eng::Component, public eng::IPointerClickHandler {
 public:
  static constexpr const char* kTemplate = "UI/Top Prize/chest prefab";

  eng::Ref<eng::GameObject> chestImage;
  eng::Ref<eng::GameObject> unlockedMoney;
  eng::Ref<eng::GameObject> unlockedItem;
  eng::Ref<eng::Text> moneyBonus;
  eng::Ref<eng::Image> itemImage;
  bool isItemChest = false;
  const ItemData* itemData = nullptr;
  eng::ListenerList<> OnUnlockItem;

  void OnPointerClick(eng::PointerEvent& event) override;
  // The tap's work, for callers without a pointer event.
  void Open();
  bool unlocked() const { return unlocked_; }
  static PlayerData& playerData();

 private:
  bool unlocked_ = false;
};
