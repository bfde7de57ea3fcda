#pragma once
// Inside the main room template: its children, in order, are the points where
// other rooms attach. Links are numbered from 1.
#include "engine/scene/Component.h"

class MainRoomLink : public eng::Component {
 public:
  // Child number `index` - 1; null when there is no such link.
  eng::Transform* GetLinkByIndex(int index) const;
  int linkCount() const;
};
