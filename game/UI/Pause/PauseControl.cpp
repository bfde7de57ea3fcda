/*
 * Opens and closes the card through its object's active flag alone; OnEnable and OnDisable then
 * stop and restore the world's time.
 */
#include "UI/Pause/PauseControl.h"

#include "Sound/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

void PauseControl::Open() { gameObject().SetActive(true); }

void PauseControl::Resume() {
  if (!isOpen()) return;
  SoundManager::instance().Play("Mouse Click", false);
  gameObject().SetActive(false);
}

bool PauseControl::isOpen() const { return gameObject().activeInHierarchy(); }

void PauseControl::OnEnable() {
  eng::Time& time = world().mutableTime();
  // Read before the zero is written: a level running at 0.5 gets 0.5 back, not 1.
  _keptTimeScale = time.timeScale;
  time.timeScale = 0;
  _stopped = true;
}

void PauseControl::OnDisable() {
  // Also when the scene goes while the card shows: the next scene runs.
  if (!_stopped) return;
  world().mutableTime().timeScale = _keptTimeScale;
  _stopped = false;
}
