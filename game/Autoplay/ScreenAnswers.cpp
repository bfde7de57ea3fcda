#include "Autoplay/ScreenAnswers.h"

#include "Config/GameConfig.h"
#include "Level/LossSceneManager.h"
#include "MiniGame/MiniGameUIController.h"
#include "Models/PlayerData.h"
#include "UI/GamePlayUIControl.h"
#include "UI/LegacyShop/CharacterSelectControl.h"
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

eng::GameObject* LegacyShop(const ScreenScene& scene) {
  eng::GameObject* o = ObjectOf(scene.legacyShop);
  return Shows(o) ? o : nullptr;
}

eng::GameObject* LossScene(const ScreenScene& scene) {
  eng::GameObject* o = ObjectOf(scene.loss);
  return Shows(o) ? o : nullptr;
}

// Answers.
bool Wait(eng::World&, eng::GameObject&, Hands&, double) { return false; }

bool TapAnywhere(eng::World&, eng::GameObject&, Hands& hands, double) {
  hands.Tap({eng::Screen::kWidth * 0.5f, eng::Screen::kHeight * 0.5f});
  return true;
}

bool Later(eng::World&, eng::GameObject& screen, Hands& hands, double) {
  return hands.PressIn(screen, {"LaterButton"});
}

bool KeepTheItem(eng::World&, eng::GameObject& screen, Hands& hands, double) {
  return hands.PressIn(screen, {"UseIt", "Claim"});
}

// Every key opens a chest, tapped as a finger would; with the keys spent,
// go on without the video.
bool OpenChests(eng::World&, eng::GameObject& screen, Hands& hands, double shownFor) {
  if (GameConfig::playerData().numberKeys > 0) {
    std::vector<ChestControl*> chests;
    screen.GetComponentsInChildren<ChestControl>(chests);
    for (ChestControl* chest : chests)
      if (!chest->unlocked() && hands.Tap(chest->gameObject())) return true;
  }
  if (hands.PressIn(screen, {"NoThanks"})) return true;
  return shownFor > kFallbackSeconds && hands.PressIn(screen, {"Close"});
}

bool ClaimTheGift(eng::World&, eng::GameObject& screen, Hands& hands, double shownFor) {
  if (hands.PressIn(screen, {"Claim"})) return true;
  return shownFor > kFallbackSeconds && hands.PressIn(screen, {"LoseIt"});
}

bool TakeTheMoney(eng::World&, eng::GameObject& screen, Hands& hands, double shownFor) {
  if (hands.PressIn(screen, {"ReciveMoneyButton", "ReceiveButton"})) return true;
  return shownFor > kFallbackSeconds && hands.PressIn(screen, {"ViewVideoButton"});
}

// The menus a popup can lead to: leave them the way they came.
bool GoBack(eng::World&, eng::GameObject& screen, Hands& hands, double) {
  return hands.PressIn(screen, {"back", "Back", "BackButton", "backButton", "Close", "CloseButton"});
}

bool PlayOn(eng::World&, eng::GameObject& screen, Hands& hands, double) { return hands.PressIn(screen, {"PlayOn"}); }

bool RetryTheLevel(eng::World&, eng::GameObject& screen, Hands& hands, double) {
  return hands.PressIn(screen, {"Retry"});
}

}  // namespace

void ScreenScene::Find(eng::World& w) {
  world = &w;
  ui.Reset();
  miniGame.Reset();
  loss.Reset();
  legacyShop.Reset();
  brokenLevel.Reset();
  for (GamePlayUIControl* c : w.FindObjectsOfType<GamePlayUIControl>(true)) ui = eng::Ref<GamePlayUIControl>(*c);
  for (MiniGameUIController* c : w.FindObjectsOfType<MiniGameUIController>(true))
    miniGame = eng::Ref<MiniGameUIController>(*c);
  for (LossSceneManager* c : w.FindObjectsOfType<LossSceneManager>(true)) loss = eng::Ref<LossSceneManager>(*c);
  for (CharacterSelectControl* c : w.FindObjectsOfType<CharacterSelectControl>(true))
    legacyShop = eng::Ref<CharacterSelectControl>(*c);
  if (!ui)
    if (eng::GameObject* playOn = w.Find("PlayOn")) brokenLevel = eng::Ref<eng::GameObject>(*playOn);
  if (!adPanel)
    for (eng::AdPanel* panel : w.FindObjectsOfType<eng::AdPanel>(true))
      if (eng::Transform* t = panel->transform().Find("AdPanel")) adPanel = eng::Ref<eng::GameObject>(t->gameObject());
}

const std::vector<ScreenRow>& ScreenTable() {
  static const std::vector<ScreenRow> table = {
      // Over everything: a video or an interstitial closes by itself.
      {"AdPanel", AdPanel, Wait},
      {"RatePopup", LevelScreen<RatePopup>, Later},
      {"ItemUnlocked", LevelScreen<ItemUnlocked>, KeepTheItem},
      {"UnlockWeapon", LevelScreen<UnlockWeapon>, TapAnywhere},
      {"UnlockSkill", LevelScreen<UnlockSkill>, TapAnywhere},
      {"TopPrize", LevelScreen<TopPrize>, OpenChests},
      {"Gift", LevelScreen<Gift>, ClaimTheGift},
      {"Victory", LevelScreen<Victory>, TakeTheMoney},
      {"DailyReward", LevelScreen<DailyReward>, GoBack},
      {"LuckySpin", LevelScreen<LuckySpin>, GoBack},
      {"PlayerItems", LevelScreen<PlayerItems>, GoBack},
      {"UpgradeItems", LevelScreen<UpgradeItems>, GoBack},
      // A touch anywhere but on its menu buttons starts play.
      {"StartGame", LevelScreen<StartGame>, TapAnywhere},
      {"MiniGameReward", MiniGameReward, TakeTheMoney},
      {"LossScene", LossScene, RetryTheLevel},
      {"LegacyShop", LegacyShop, GoBack},
      {"BrokenLevel", BrokenLevel, PlayOn},
  };
  return table;
}

}  // namespace game::autoplay
