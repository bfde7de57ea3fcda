/*
 * Reads the stored hat position at Start and leaves at most that one hat active.
 */
#include "Level/HatManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/scene/GameObject.h"

void HatManager::Start() { ShowHat(eng::Prefs::Get().GetInt(kSelectedKey, 0)); }

void HatManager::ShowHat(int index) {
  selectedHatIndex_ = index;
  // All hats go off first, so an index outside the list, such as -1, ends with none shown.
  for (const auto& hat : hats)
    if (hat) hat->SetActive(false);
  if (index < 0 || static_cast<std::size_t>(index) >= hats.size()) {
    eng::Log::Info("No hat at position " + std::to_string(index) + "; showing none");
    return;
  }
  if (hats[static_cast<std::size_t>(index)]) hats[static_cast<std::size_t>(index)]->SetActive(true);
}
