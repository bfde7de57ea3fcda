#pragma once
// The popup of a skill a level milestone unlocks; a tap anywhere on it goes
// back to the start screen.
#include "Utilities/UI/ModelView.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class SkillData;

class UnlockSkillControl : public ModelView<const SkillData>, public eng::IPointerClickHandler {
 public:
  eng::Ref<eng::Image> skillImage;
  eng::Ref<eng::Text> description;

  void OnEnable() override;
  void OnPointerClick(eng::PointerEvent& event) override;

 protected:
  void ApplyModel(const SkillData* model) override;
};
