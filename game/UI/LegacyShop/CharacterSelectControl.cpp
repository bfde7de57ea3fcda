/*
 * Fills the screen from the preferences store and writes the player's pick back to it. Start shows
 * the coins, hooks up the buttons and marks the saved choice; a click runs Select, which saves the
 * index, updates the hat display and redraws the frames. The stored value is a position in
 * `characterButtons`, so reordering that list changes what a saved choice means.
 */
#include "UI/LegacyShop/CharacterSelectControl.h"

#include <string>

#include "Level/CamSlider.h"
#include "Level/HatManager.h"
#include "Sound/SoundManager.h"
#include "engine/core/Store.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CharacterSelectControl::Start() {
  eng::Store& store = eng::Prefs::Get();
  if (coinText) coinText->text = std::to_string(store.GetInt("Total_Coin", 0));
  eng::Ref<CharacterSelectControl> self(*this);
  for (std::size_t i = 0; i < characterButtons.size(); ++i)
    if (characterButtons[i])
      characterButtons[i]->onClick.Add([self, i] {
        if (self) self->Select(static_cast<int>(i));
      });
  if (backButton)
    backButton->onClick.Add([self] {
      SoundManager::instance().Play("Mouse Click", false);
      if (self && self->camSlider) self->camSlider->tryAgain();
    });
  ShowChoice(store.GetInt(HatManager::kSelectedKey, 0));
}

void CharacterSelectControl::Select(int index) {
  SoundManager::instance().Play("Mouse Click", false);
  eng::Store& store = eng::Prefs::Get();
  store.SetInt(HatManager::kSelectedKey, index);
  store.Save();
  if (hatManager) hatManager->ShowHat(index);
  ShowChoice(index);
}

// Redraws every frame, which also clears the old mark; an index that matches no button leaves them
// all plain.
void CharacterSelectControl::ShowChoice(int index) {
  for (std::size_t i = 0; i < characterButtons.size(); ++i)
    if (characterButtons[i])
      if (auto* frame = characterButtons[i]->GetComponent<eng::Image>())
        frame->sprite = eng::Sprites::Load(static_cast<int>(i) == index ? "UI/frame2" : "UI/frame1");
}
