#include "Utilities/UI/CanSelectUI.h"

#include "Sound/SoundManager.h"

void CanSelectUI::OnPointerClick(eng::PointerEvent& eventData) {
  // The sound comes first and always: a card with nothing behind it yet still
  // answers the finger.
  SoundManager::instance().Play("Mouse Click", false);
  selectEvent.Invoke(eventData);
}
