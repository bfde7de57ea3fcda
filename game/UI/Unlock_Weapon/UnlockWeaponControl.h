#pragma once
// The popup of a weapon a level milestone unlocks. Showing it grants the
// weapon; a tap anywhere on it goes back to the start screen.
#include "Utilities/UI/ModelView.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class ItemData;

class UnlockWeaponControl : public ModelView<const ItemData>, public eng::IPointerClickHandler {
 public:
  eng::Ref<eng::Image> unlockItem;
  eng::Ref<eng::Text> description;  // left as the screen sets it

  void OnEnable() override;
  void OnPointerClick(eng::PointerEvent& event) override;

 protected:
  void ApplyModel(const ItemData* model) override;
};
