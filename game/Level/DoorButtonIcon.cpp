/*
 * Start loads both sprites and calls Update at once; Update writes the icon only when the wanted
 * sprite loaded and differs.
 */
#include "Level/DoorButtonIcon.h"

#include "MainGame/DoorController.h"
#include "engine/ui/Image.h"

void DoorButtonIcon::Start() {
  open_ = eng::Sprites::Load("UI/Icon/open door");
  closed_ = eng::Sprites::Load("UI/Icon/closed door");
  Update();
}

void DoorButtonIcon::Update() {
  if (!door || !icon) return;
  const eng::Sprite& shown = door->isOpen() ? open_ : closed_;
  if (shown && !(icon->sprite == shown)) icon->sprite = shown;
}
