/*
 * Link numbers follow child order, so reordering the children changes where numbered rooms attach.
 */
#include "MainGame/MainRoomLink.h"

#include "engine/scene/Transform.h"

eng::Transform* MainRoomLink::GetLinkByIndex(int index) const {
  if (index < 1 || index > transform().childCount()) return nullptr;
  return transform().GetChild(index - 1);
}

int MainRoomLink::linkCount() const { return transform().childCount(); }
