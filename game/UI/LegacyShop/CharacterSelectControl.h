#pragma once
// The old shop scene's screen: the coin count kept under "Total_Coin", a row
// of characters to choose from (the choice is kept under "SelectedCharactere"
// and shown on the display model at once) and the way back to the level.
// It never touches the player's profile.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class CamSlider;
class HatManager;

class CharacterSelectControl : public eng::Component {
 public:
  eng::Ref<eng::Text> coinText;
  std::vector<eng::Ref<eng::Button>> characterButtons;
  eng::Ref<HatManager> hatManager;
  eng::Ref<CamSlider> camSlider;
  eng::Ref<eng::Button> backButton;

  void Start() override;
  void Select(int index);

 private:
  void ShowChoice(int index);
};
