#pragma once
// The card grid of one shop tab: one card per item, cloned from the card
// template under the grid container, and fitted to the list's rectangle so a
// fixed number of cards fills a row and a page.
#include <string>
#include <vector>

#include "Utilities/UI/ModelView.h"
#include "engine/core/ListenerList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

class ItemControl;
class ItemData;

using ItemDataList = std::vector<const ItemData*>;

class ItemsListControl : public ModelView<ItemDataList> {
 public:
  static constexpr const char* kItemTemplate = "UI/Shop/Item panel";

  std::string itemPrefab;  // the card template, once loaded
  std::vector<eng::Ref<ItemControl>> items;
  eng::Ref<eng::Transform> itemContainer;

  // Keeps the list's own copy of `shown` and makes it the model.
  void ShowItems(ItemDataList shown);

  void Start() override;
  void ClearItems();
  ItemControl* CreateItem(const ItemData* itemData);
  void UpdateLayout(int itemsPerHeight, int itemsPerWidth);

 protected:
  void ExecInitUI() override;
  void ApplyModel(ItemDataList* list) override;

 private:
  void Item_OnSelectedItem(ItemControl& sender);

  ItemDataList shown_;
};
