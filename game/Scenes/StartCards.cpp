/*
 * Adds two things to the start screen's control: a note under the level's name and a card for a
 * player who has finished every level. The card hangs under the UI root, not the start screen, so
 * its dimmer covers everything. It is built and wired first, then closed, and stays reachable
 * through `levelsDone`.
 */
#include "Scenes/StartCards.h"

#include <string>

#include "Config/LevelCount.h"
#include "Scenes/ScreenKit.h"
#include "Scenes/TapNotes.h"
#include "UI/StartGame/LevelsDoneCard.h"
#include "UI/StartGame/StartGameControl.h"
#include "UI/TapNote.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace game {

using kit::Place;

void BuildStartCards(eng::World& world, eng::Transform& uiRoot, StartGameControl& start) {
  // Under the level's name, clear of "TAP TO PLAY" and the menu buttons.
  start.note = eng::Ref<TapNote>(AddTapNote(world, start.transform(), kit::kTop, {0, -350}));

  // A dimmer over the whole screen holds the card and swallows every press.
  auto& done = kit::ScreenFor<LevelsDoneCard>(world, "LevelsDone", uiRoot, eng::Color(0, 0, 0, 0.6f));
  eng::Image& card = eng::ui::CreateImage(world, "Card", done.transform(), kit::kPopupPanel);
  card.shape = eng::Image::Shape::RoundedRect;
  card.cornerRadius = 24;
  Place(card, kit::kCentre, {0, 40}, {660, 440});
  // Taken from the level count, so the title stays right when levels are added.
  const std::string count = std::to_string(kLevelCount);
  eng::Text& title = kit::Label(world, "Title", card.transform(), "All " + count + " levels done!", 48, kit::kAccent);
  Place(title, kit::kTop, kit::kTop, {0, -30}, {620, 70});
  eng::Text& words = kit::Label(world, "Text", card.transform(),
                                "Every crew is gone. The second round starts again at level 1, with your coins, "
                                "items and upgrades.",
                                30, kit::kInk);
  words.wrap = true;
  // From the card's top, the title covers 30 to 100, the text 120 to 290 and the button 310 to 410
  // of 440; longer text would run into the button.
  Place(words, kit::kTop, kit::kTop, {0, -120}, {600, 170});
  eng::Button& again = kit::Button(world, "PlayAgainButton", card.transform(), "PLAY AGAIN", kit::kGreen, kit::kBottom,
                                   {0, 30}, {320, 100}, 36);
  Place(again, kit::kBottom, kit::kBottom, {0, 30}, {320, 100});  // pivoting on the card's bottom edge
  done.playAgain = eng::Ref<eng::Button>(again);
  start.levelsDone = eng::Ref<LevelsDoneCard>(done);
  done.Close();
}

}  // namespace game
