/*
 * Keeps a saved mark that says the card is due, and shows or hides the card's object. Closing the
 * card does not touch the mark; the button's handler deletes it, so a game quit with the card open
 * still has it due.
 */
#include "UI/StartGame/LevelsDoneCard.h"

#include "Sound/SoundManager.h"
#include "UI/ScreenSupport.h"
#include "engine/core/Store.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

bool LevelsDoneCard::Pending() { return eng::Prefs::Get().GetInt(kDueKey, 0) == 1; }

void LevelsDoneCard::MarkPending() {
  eng::Store& store = eng::Prefs::Get();
  store.SetInt(kDueKey, 1);
  store.Save();
}

void LevelsDoneCard::Start() { screens::OnClick(playAgain, *this, &LevelsDoneCard::PlayAgain_OnClick); }

void LevelsDoneCard::Show() { gameObject().SetActive(true); }

void LevelsDoneCard::Close() { gameObject().SetActive(false); }

void LevelsDoneCard::PlayAgain_OnClick() {
  SoundManager::instance().Play("Mouse Click", false);
  // Seen: it never shows again for this round.
  eng::Store& store = eng::Prefs::Get();
  store.DeleteKey(kDueKey);
  store.Save();
  Close();
}
