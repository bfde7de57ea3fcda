#pragma once
// The shop's tab strip and its card grids: one tab and one grid per group,
// cloned from the two samples it finds below itself. Only the selected tab's
// grid is shown, and it is fitted to its rectangle every frame.
#include <vector>

#include "Utilities/UI/ModelView.h"
#include "engine/core/ListenerList.h"
#include "engine/scene/Handle.h"

class ItemsGroup;
class ItemsGroupControl;
class ItemsListControl;

using ItemsGroupList = std::vector<const ItemsGroup*>;

class ItemsGroupsListControl : public ModelView<ItemsGroupList> {
 public:
  int itemsPerWidth = 3;
  int itemsPerHeight = 2;
  eng::Ref<ItemsGroupControl> itemsGroupSample;
  eng::Ref<ItemsListControl> itemsListSample;
  std::vector<eng::Ref<ItemsGroupControl>> groups;

  ItemsGroupControl* selectedGroup() const { return _selectedGroup.Get(); }
  void SetSelectedGroup(ItemsGroupControl* value);

  void Start() override;
  void Update() override;
  void ClearGroups();
  ItemsGroupControl* CreateNewGroup(const ItemsGroup& groupData);

 protected:
  void ExecInitUI() override;
  void ApplyModel(ItemsGroupList* list) override;

 private:
  struct Listening {
    eng::Ref<ItemsGroupControl> tab;
    eng::ListenerId id;
  };
  eng::Ref<ItemsGroupControl> _selectedGroup;
  std::vector<Listening> listeners_;
};
