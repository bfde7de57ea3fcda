/*
 * Passes a tab's click on to whoever listens: OnSelected plays a sound and raises selectedEvent
 * but changes no state itself. The listener then picks the tab by calling SetSelected and
 * SetItemsEnabled.
 */
#include "UI/PlayerItems/ItemsGroupControl.h"

#include "Models/ItemsGroup.h"
#include "Sound/SoundManager.h"
#include "UI/PlayerItems/ItemsListControl.h"
#include "UI/ScreenSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void ItemsGroupControl::Start() { InitUI(); }

void ItemsGroupControl::ExecInitUI() {
  screens::OnClick(eng::Ref<eng::Button>(GetComponent<eng::Button>()), *this, &ItemsGroupControl::OnSelected);
  uiInitialized = true;
}

void ItemsGroupControl::ApplyModel(const ItemsGroup* group) {
  if (!group) return;
  // A clone can be given its model before its Start has run, so both places ask for the set-up.
  InitUI();
  if (avatar) avatar->sprite = eng::Sprites::Load("UI/Shop/" + group->name);
}

void ItemsGroupControl::SetSelected(bool value) {
  _selected = value;
  if (background) background->sprite = value ? selectedImage : unselectedImage;
}

void ItemsGroupControl::SetItemsEnabled(bool enabled) {
  if (itemsList) itemsList->gameObject().SetActive(enabled);
}

void ItemsGroupControl::OnSelected() {
  SoundManager::instance().Play("Mouse Click", false);
  selectedEvent.Invoke(*this);
}
