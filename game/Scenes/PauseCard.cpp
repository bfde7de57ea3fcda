/*
 * Assembles the pause overlay as a dimmed screen holding one card, ties its resume button and
 * sound toggle to their controls, and returns the control with its object inactive.
 */
#include "Scenes/PauseCard.h"

#include "Scenes/ScreenKit.h"
#include "UI/Pause/PauseControl.h"
#include "UI/ScreenSupport.h"
#include "UI/StartGame/SoundButtonsControl.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace game {

using kit::Place;

PauseControl& BuildPauseCard(eng::World& world, eng::Transform& uiRoot) {
  auto& pause = kit::ScreenFor<PauseControl>(world, "Pause", uiRoot, eng::Color(0, 0, 0, 0.6f));
  // The card takes presses too, so none reaches the level behind it.
  eng::Image& card = eng::ui::CreateImage(world, "Card", pause.transform(), kit::kPopupPanel);
  card.shape = eng::Image::Shape::RoundedRect;
  card.cornerRadius = 24;
  Place(card, kit::kCentre, {0, 0}, {560, 420});
  eng::Text& title = kit::Label(world, "Title", card.transform(), "PAUSED", 56, kit::kAccent);
  Place(title, kit::kTop, kit::kTop, {0, -30}, {500, 80});

  eng::Button& resume =
      kit::SlabButton(world, "ResumeButton", card.transform(), "RESUME", kit::kGreen, {0, 10}, {340, 110}, 44);
  pause.resumeButton = resume;
  // The click is bound through the stored reference, so resumeButton has to be assigned first.
  screens::OnClick(pause.resumeButton, pause, &PauseControl::Resume);

  eng::Button& sound =
      kit::Button(world, "PauseSoundButton", card.transform(), "", kit::kInk, kit::kBottom, {-60, 90}, {100, 100});
  // The button has no caption because its picture shows the sound state; keeping the aspect stops
  // that picture stretching to the square.
  if (auto* image = sound.GetComponent<eng::Image>()) image->preserveAspect = true;
  sound.gameObject().AddComponent<SoundButtonsControl>().sound = sound;
  eng::Text& label = kit::Label(world, "SoundLabel", card.transform(), "SOUND", 34, kit::kInk);
  // At 180 wide around x 80 the label starts at -10, just where the 100-wide button centred on -60
  // ends.
  Place(label, kit::kBottom, kit::kBottom, {80, 65}, {180, 60});
  label.raycastTarget = false;

  pause.gameObject().SetActive(false);
  return pause;
}

}  // namespace game
