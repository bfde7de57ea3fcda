#include "Autoplay/ScreenAnswers.h"

#include <string>
#include <string_view>

#include "Config/GameConfig.h"
#include "Level/LossSceneManager.h"
#include "Level/PlayerPowerCanvas.h"
#include "MiniGame/MiniGameUIController.h"
#include "Models/PlayerData.h"
#include "UI/GamePlayUIControl.h"
#include "UI/LegacyShop/CharacterSelectControl.h"
#include "UI/Pause/PauseControl.h"
#include "UI/StartGame/LevelsDoneCard.h"
#include "UI/StartGame/StartGameControl.h"
#include "UI/TopPrize/ChestControl.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/AdPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game::autoplay {
namespace {

// A fallback button is pressed once the preferred one has had this long.
constexpr double kFallbackSeconds = 15;

bool Shows(const eng::GameObject* o) { return o && o->activeInHierarchy() && !o->destroying(); }

// The level screen behind one of the switcher's references, while it shows.
template <eng::GameObject* (*Pick)(GamePlayUIControl&)>
eng::GameObject* LevelScreen(const ScreenScene& scene) {
  GamePlayUIControl* ui = scene.ui.Get();
  eng::GameObject* o = ui ? Pick(*ui) : nullptr;
  return Shows(o) ? o : nullptr;
}
template <class R>
eng::GameObject* ObjectOf(const R& ref) {
  return ref ? &ref->gameObject() : nullptr;
}
eng::GameObject* RatePopup(GamePlayUIControl& ui) { return ObjectOf(ui.ratePopup); }
eng::GameObject* ItemUnlocked(GamePlayUIControl& ui) { return ObjectOf(ui.itemUnlockedControl); }
eng::GameObject* UnlockWeapon(GamePlayUIControl& ui) { return ObjectOf(ui.unlockWeaponControl); }
eng::GameObject* UnlockSkill(GamePlayUIControl& ui) { return ObjectOf(ui.unlockSkillControl); }
eng::GameObject* TopPrize(GamePlayUIControl& ui) { return ObjectOf(ui.topPrizeControl); }
eng::GameObject* Gift(GamePlayUIControl& ui) { return ObjectOf(ui.giftControl); }
eng::GameObject* Victory(GamePlayUIControl& ui) { return ObjectOf(ui.victoryCtrl); }
eng::GameObject* DailyReward(GamePlayUIControl& ui) { return ObjectOf(ui.dailyRewardControl); }
eng::GameObject* LuckySpin(GamePlayUIControl& ui) { return ObjectOf(ui.luckySpinControl); }
eng::GameObject* PlayerItems(GamePlayUIControl& ui) { return ObjectOf(ui.playerItemsCtrl); }
eng::GameObject* UpgradeItems(GamePlayUIControl& ui) { return ObjectOf(ui.upgradeItemsCtrl); }
eng::GameObject* StartGame(GamePlayUIControl& ui) { return ObjectOf(ui.startGameCtrl); }

eng::GameObject* AdPanel(const ScreenScene& scene) {
  eng::GameObject* o = scene.adPanel.Get();
  return Shows(o) ? o : nullptr;
}

eng::GameObject* MiniGameReward(const ScreenScene& scene) {
  const MiniGameUIController* ui = scene.miniGame.Get();
  eng::GameObject* o = ui ? ui->congratulationPanel.Get() : nullptr;
  return Shows(o) ? o : nullptr;
}

eng::GameObject* BrokenLevel(const ScreenScene& scene) {
  eng::GameObject* o = scene.brokenLevel.Get();
  return Shows(o) ? o : nullptr;
}

eng::GameObject* Powers(const ScreenScene& scene) {
  eng::GameObject* o = ObjectOf(scene.powers);
  return Shows(o) ? o : nullptr;
}

eng::GameObject* LevelsDone(const ScreenScene& scene) {
  const GamePlayUIControl* ui = scene.ui.Get();
  const StartGameControl* start = ui ? ui->startGameCtrl.Get() : nullptr;
  eng::GameObject* o = start ? ObjectOf(start->levelsDone) : nullptr;
  return Shows(o) ? o : nullptr;
}

eng::GameObject* Pause(const ScreenScene& scene) {
  eng::GameObject* o = ObjectOf(scene.pause);
  return Shows(o) ? o : nullptr;
}

eng::GameObject* LegacyShop(const ScreenScene& scene) {
  eng::GameObject* o = ObjectOf(scene.legacyShop);
  return Shows(o) ? o : nullptr;
}

eng::GameObject* LossSceneIn(const ScreenScene& scene, std::string_view sceneName) {
  if (!scene.world || scene.world->activeSceneName() != sceneName) return nullptr;
  eng::GameObject* o = ObjectOf(scene.loss);
  return Shows(o) ? o : nullptr;
}
eng::GameObject* EjectScene(const ScreenScene& scene) { return LossSceneIn(scene, "EjectScene"); }
eng::GameObject* ReportScene(const ScreenScene& scene) { return LossSceneIn(scene, "ReportScene"); }

// Answers.
bool Press(eng::GameObject& screen, Hands& hands, const std::vector<std::string>& buttons) {
  if (!IsTapScreen(buttons)) return hands.PressIn(screen, buttons);
  // A touch on the screen's own middle, away from its buttons.
  hands.Tap({eng::Screen::kWidth * 0.5f, eng::Screen::kHeight * 0.5f});
  return true;
}

bool Wait(eng::World&, eng::GameObject&, Hands&, const ScreenEntry&, double) { return false; }

bool PressMain(eng::World&, eng::GameObject& screen, Hands& hands, const ScreenEntry& buttons, double) {
  return Press(screen, hands, buttons.main);
}

// The menus a popup can lead to: leave them the way they came.
bool PressBack(eng::World&, eng::GameObject& screen, Hands& hands, const ScreenEntry& buttons, double) {
  return Press(screen, hands, buttons.back);
}

// The main button, and the way back once the main one has not come.
bool MainThenBack(eng::World&, eng::GameObject& screen, Hands& hands, const ScreenEntry& buttons, double shownFor) {
  if (hands.PressIn(screen, buttons.main)) return true;
  return shownFor > kFallbackSeconds && hands.PressIn(screen, buttons.back);
}

// Every key opens a chest, tapped as a finger would; with the keys spent, go
// on without the video (the first main button), or by any other once that
// one has not come.
bool OpenChests(eng::World&, eng::GameObject& screen, Hands& hands, const ScreenEntry& buttons, double shownFor) {
  if (GameConfig::playerData().numberKeys > 0) {
    std::vector<ChestControl*> chests;
    screen.GetComponentsInChildren<ChestControl>(chests);
    for (ChestControl* chest : chests)
      if (!chest->unlocked() && hands.Tap(chest->gameObject())) return true;
  }
  if (buttons.main.empty()) return false;
  if (hands.PressIn(screen, {buttons.main.front()})) return true;
  return shownFor > kFallbackSeconds && hands.PressIn(screen, buttons.main);
}

// The plain money, or the video's once the plain button has not come.
bool TakeTheMoney(eng::World&, eng::GameObject& screen, Hands& hands, const ScreenEntry& buttons, double shownFor) {
  if (hands.PressIn(screen, buttons.main)) return true;
  return shownFor > kFallbackSeconds && hands.PressIn(screen, {"ViewVideoButton"});
}

}  // namespace

void ScreenScene::Find(eng::World& w) {
  world = &w;
  ui.Reset();
  miniGame.Reset();
  loss.Reset();
  legacyShop.Reset();
  brokenLevel.Reset();
  powers.Reset();
  pause.Reset();
  for (GamePlayUIControl* c : w.FindObjectsOfType<GamePlayUIControl>(true)) ui = eng::Ref<GamePlayUIControl>(*c);
  for (MiniGameUIController* c : w.FindObjectsOfType<MiniGameUIController>(true))
    miniGame = eng::Ref<MiniGameUIController>(*c);
  for (LossSceneManager* c : w.FindObjectsOfType<LossSceneManager>(true)) loss = eng::Ref<LossSceneManager>(*c);
  for (PlayerPowerCanvas* c : w.FindObjectsOfType<PlayerPowerCanvas>(true)) powers = eng::Ref<PlayerPowerCanvas>(*c);
  for (PauseControl* c : w.FindObjectsOfType<PauseControl>(true)) pause = eng::Ref<PauseControl>(*c);
  for (CharacterSelectControl* c : w.FindObjectsOfType<CharacterSelectControl>(true))
    legacyShop = eng::Ref<CharacterSelectControl>(*c);
  if (!ui)
    if (eng::GameObject* playOn = w.Find("PlayOn")) brokenLevel = eng::Ref<eng::GameObject>(*playOn);
  if (!adPanel)
    for (eng::AdPanel* panel : w.FindObjectsOfType<eng::AdPanel>(true))
      if (eng::Transform* t = panel->transform().Find("AdPanel")) adPanel = eng::Ref<eng::GameObject>(t->gameObject());
}

const std::vector<ScreenRow>& AnswerTable() {
  // In the screen table's order; "InGame" is play itself.
  static const std::vector<ScreenRow> table = {
      // Over everything: a video or an interstitial closes by itself.
      {&ScreenNamed("AdPanel"), AdPanel, Wait},
      // Opened only by a key the bot never presses: it plays on.
      {&ScreenNamed("Pause"), Pause, PressMain},
      {&ScreenNamed("RatePopup"), LevelScreen<RatePopup>, PressBack},
      // Opened only by a press the bot never makes, but a player's may be left open.
      {&ScreenNamed("PlayerPower"), Powers, PressBack},
      // Once after the last level, over the start screen.
      {&ScreenNamed("LevelsDone"), LevelsDone, PressMain},
      {&ScreenNamed("ItemUnlocked"), LevelScreen<ItemUnlocked>, PressMain},
      {&ScreenNamed("UnlockWeapon"), LevelScreen<UnlockWeapon>, PressMain},
      {&ScreenNamed("UnlockSkill"), LevelScreen<UnlockSkill>, PressMain},
      {&ScreenNamed("TopPrize"), LevelScreen<TopPrize>, OpenChests},
      {&ScreenNamed("Gift"), LevelScreen<Gift>, MainThenBack},
      {&ScreenNamed("Victory"), LevelScreen<Victory>, TakeTheMoney},
      {&ScreenNamed("DailyReward"), LevelScreen<DailyReward>, PressBack},
      {&ScreenNamed("LuckySpin"), LevelScreen<LuckySpin>, PressBack},
      {&ScreenNamed("PlayerItems"), LevelScreen<PlayerItems>, PressBack},
      {&ScreenNamed("UpgradeItems"), LevelScreen<UpgradeItems>, PressBack},
      // A touch anywhere but on its menu buttons starts play.
      {&ScreenNamed("StartGame"), LevelScreen<StartGame>, PressMain},
      {&ScreenNamed("MiniGameReward"), MiniGameReward, TakeTheMoney},
      {&ScreenNamed("EjectScene"), EjectScene, PressMain},
      {&ScreenNamed("ReportScene"), ReportScene, PressMain},
      {&ScreenNamed("LegacyShop"), LegacyShop, PressBack},
      {&ScreenNamed("BrokenLevel"), BrokenLevel, PressMain},
  };
  return table;
}

}  // namespace game::autoplay
