#pragma once
// On the impostor's door button: the icon shows the door as it is now, open
// or shut, and changes with it.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Image;
}
class DoorController;

class DoorButtonIcon : public eng::Component {
 public:
  eng::Ref<DoorController> door;
  eng::Ref<eng::Image> icon;

  void Start() override;
  void Update() override;

 private:
  eng::Sprite open_, closed_;
};
