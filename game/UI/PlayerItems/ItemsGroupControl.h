#pragma once
// One tab of the shop: the group's picture on a background that shows
// whether it is the selected tab, and the card grid that belongs to it.
#include "Utilities/UI/ModelView.h"
#include "engine/core/ListenerList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"

namespace eng {
class Image;
}
class ItemsGroup;
class ItemsListControl;

class ItemsGroupControl : public ModelView<const ItemsGroup> {
 public:
  eng::Ref<eng::Image> avatar;
  eng::Ref<eng::Image> background;
  eng::Sprite selectedImage;
  eng::Sprite unselectedImage;
  eng::Ref<ItemsListControl> itemsList;
  eng::ListenerList<ItemsGroupControl&> selectedEvent;

  bool selected() const { return _selected; }
  void SetSelected(bool value);
  void SetItemsEnabled(bool enabled);

  void Start() override;
  void OnSelected();

 protected:
  void ExecInitUI() override;
  void ApplyModel(const ItemsGroup* group) override;

 private:
  bool _selected = false;
};
