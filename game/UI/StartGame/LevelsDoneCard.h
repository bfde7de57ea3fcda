#pragma once
// The card that tells the player every level is won: shown once over the
// start screen after the last level, before the second round starts again at
// level 1. The win of the last level marks it due (saved, so a game closed
// in between still shows it); its button closes it and clears the mark.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Button;
}  // namespace eng

class LevelsDoneCard : public eng::Component {
 public:
  // The saved mark: 1 while the card is due.
  static constexpr const char* kDueKey = "LevelsDoneCard";

  eng::Ref<eng::Button> playAgain;

  static bool Pending();
  // Called when the last level has been won.
  static void MarkPending();

  void Start() override;
  void Show();
  void Close();
  void PlayAgain_OnClick();
};
