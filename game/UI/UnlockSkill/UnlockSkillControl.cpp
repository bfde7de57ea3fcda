/*
 * Shows the icon and description of the skill given as the model, plays a sound when the popup
 * appears, and on a click hides itself and hands over to the start screen.
 */
#include "UI/UnlockSkill/UnlockSkillControl.h"

#include "Level/UiManager.h"
#include "Models/SkillData.h"
#include "Sound/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The icon is looked up before anything changes, so a missing one leaves both the picture and the
// text as they were.
void UnlockSkillControl::ApplyModel(const SkillData* model) {
  if (!model) return;
  const eng::Sprite sprite = eng::Sprites::Load("UI/InGameUI/icon " + model->id);
  if (!sprite) {
    eng::Log::Error("null sprite for " + model->id);
    return;
  }
  if (skillImage) skillImage->sprite = sprite;
  if (description) description->text = model->description;
}

void UnlockSkillControl::OnEnable() { SoundManager::instance().Play("Magical", false); }

void UnlockSkillControl::OnPointerClick(eng::PointerEvent&) {
  gameObject().SetActive(false);
  if (UiManager::instance) UiManager::instance->ShowStartUI();
}
