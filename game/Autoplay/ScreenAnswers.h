#pragma once
// Every screen the autoplay bot can meet, in any scene and any game state,
// with how a player answers it: what shows it, and what to press on it.
// The table is ordered topmost first (the ad panel over everything, the
// rate-us popup over the victory screen), and the bot answers the first row
// that shows.
//
// The screens, their order and their buttons are the screen table's
// (UI/ScreenTable.h), which the keyboard's screen keys read too. To teach the
// bot a new screen, add its row there, then one row to the table in
// ScreenAnswers.cpp: how to tell the screen shows, and one step of the answer. A screen the bot does not know leaves
// the bot waiting, and the bot gives up with a line naming the scene when the scene runs past its time bound.
#include <vector>

#include "UI/Hands.h"
#include "UI/ScreenTable.h"
#include "engine/scene/Handle.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng
class GamePlayUIControl;
class CharacterSelectControl;
class LossSceneManager;
class MiniGameUIController;
class PauseControl;
class PlayerPowerCanvas;

namespace game::autoplay {

// What the screens of the loaded scene hang from, looked up once per scene
// (a search of every object each frame would cost more than the game).
struct ScreenScene {
  eng::World* world = nullptr;
  eng::Ref<GamePlayUIControl> ui;               // a level's screen switcher
  eng::Ref<MiniGameUIController> miniGame;      // the bonus game's screen
  eng::Ref<LossSceneManager> loss;              // the eject and report scenes
  eng::Ref<CharacterSelectControl> legacyShop;  // the old shop scene
  eng::Ref<eng::GameObject> adPanel;            // the ad service's panel, over every scene
  eng::Ref<eng::GameObject> brokenLevel;        // the screen of a level file that cannot be played
  eng::Ref<PlayerPowerCanvas> powers;           // the "POWERS" card of the start screen
  eng::Ref<PauseControl> pause;                 // a level's pause card

  // Looks everything up in the scene now loaded.
  void Find(eng::World& w);
};

struct ScreenRow {
  const ScreenEntry* screen;  // its row in the screen table: its name and buttons
  // The screen's object while it shows, else null.
  eng::GameObject* (*showing)(const ScreenScene& scene);
  // One step of the answer, at most one press; true when something was
  // pressed. `shownFor` is how long the screen has been showing, in seconds,
  // for answers that fall back to another button when the first never comes.
  bool (*answer)(eng::World& world, eng::GameObject& screen, Hands& hands, const ScreenEntry& buttons, double shownFor);

  const char* name() const { return screen->name; }
};

const std::vector<ScreenRow>& AnswerTable();

}  // namespace game::autoplay
