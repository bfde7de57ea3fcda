#include "Scenes/LevelUi.h"

#include "Art/KeyFlight.h"
#include "Level/CrewmateInfo.h"
#include "Level/CrewmateProgress.h"
#include "Level/OverlayStacker.h"
#include "Level/PlayerCanvasManager.h"
#include "Level/UiManager.h"
#include "Scenes/DailyRewardScreen.h"
#include "Scenes/LuckySpinScreen.h"
#include "Scenes/PauseCard.h"
#include "Scenes/PowersPanel.h"
#include "Scenes/ScreenKit.h"
#include "Scenes/ScreensAhead.h"
#include "Scenes/ShopScreens.h"
#include "Scenes/StartCards.h"
#include "Scenes/WinScreens.h"
#include "UI/GamePlayUIControl.h"
#include "UI/InGame/CrewArrows.h"
#include "UI/InGame/FirstLevelHint.h"
#include "UI/InGame/InGameControl.h"
#include "UI/InGame/KeysControl.h"
#include "UI/InGame/LossWarning.h"
#include "UI/StartGame/SoundButtonsControl.h"
#include "UI/StartGame/StartGameControl.h"
#include "UI/StartGame/StartMoney.h"
#include "Utilities/CoinManager.h"
#include "engine/input/Joystick.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ReadyAhead.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace game {
namespace {

using eng::Color;
using eng::TextAnchor;
using eng::Transform;
using eng::World;
using kit::Place;

// The menu buttons along the bottom of the start screen.
eng::Button& MenuButton(World& world, const char* name, Transform& parent, const char* label, Color color,
                        eng::Vec2 position, eng::Vec2 size) {
  return kit::Button(world, name, parent, label, color, kit::kBottom, position, size, 28);
}

StartGameControl& BuildStartScreen(World& world, Transform& canvas) {
  auto& control = kit::ScreenFor<StartGameControl>(world, "StartGame", canvas, Color(0, 0, 0, 0.25f));
  Transform& t = control.transform();

  // The coins in the corner as on every screen that pays; the title below it.
  eng::Ref<eng::Transform> coin;
  t.gameObject().AddComponent<StartMoney>().money = kit::MoneyBar(world, t, coin);
  eng::Text& title = kit::Label(world, "Title", t, "STOWAWAY", 84, kit::kAccent);
  Place(title, kit::kTop, kit::kTop, {0, -180}, {680, 110});
  eng::Text& level = kit::Label(world, "LevelInfo", t, "Level 1", 52, kit::kInk);
  Place(level, kit::kTop, kit::kTop, {0, -295}, {600, 70});
  control.levelInfoText = level;

  eng::Text& hint =
      kit::Label(world, "PlayButton", t, "TAP TO PLAY", 46, kit::kInk, kit::kCentre, {0, -160}, {600, 80});
  control.playButton = hint.gameObject();

  eng::Button& upgrade = MenuButton(world, "UpgradeButton", t, "UPGRADE", kit::kUpgrade, {-230, 330}, {200, 110});
  control.weaponUpgradeButton = upgrade;
  eng::Image& lock = kit::Icon(world, "Lock", upgrade.transform(), "UI/Icon/lock", kit::kCentre, {75, 35}, {70, 70});
  control.lockUpgradeUI = lock.gameObject();
  control.changeCharacterItemsButton =
      eng::Ref<eng::Button>(MenuButton(world, "ShopButton", t, "SHOP", kit::kBlue, {0, 330}, {200, 110}));
  control.dailyRewardButton = eng::Ref<eng::Button>(
      MenuButton(world, "DailyRewardButton", t, "DAILY", Color::Rgb(40, 170, 90), {230, 330}, {200, 110}));
  control.luckySpinButton =
      MenuButton(world, "LuckySpinButton", t, "LUCKY SPIN", Color::Rgb(170, 70, 210), {-115, 195}, {250, 100});

  // The toggle shows its state as the button's own picture.
  eng::Button& sound = kit::Button(world, "SoundButton", t, "", kit::kInk, kit::kBottom, {160, 195}, {100, 100});
  if (auto* image = sound.GetComponent<eng::Image>()) image->preserveAspect = true;
  auto& toggle = sound.gameObject().AddComponent<SoundButtonsControl>();
  toggle.sound = sound;
  return control;
}

InGameControl& BuildInGameScreen(World& world, Transform& canvas) {
  eng::RectTransform& screen = eng::ui::CreateRect(world, "InGame", canvas);
  screen.Stretch();
  auto& control = screen.gameObject().AddComponent<InGameControl>();
  // The first tap on the start screen shows it.
  screen.gameObject().AddComponent<eng::ReadyAhead>();
  Transform& t = screen.transform();

  // Under the bars: arrows at the safe area's edge toward crewmates out of sight.
  eng::RectTransform& arrows = eng::ui::CreateRect(world, "CrewArrows", t);
  arrows.Stretch();
  arrows.gameObject().AddComponent<CrewArrows>();

  eng::Image& bar = eng::ui::CreateImage(world, "TopBar", t, kit::kHudPanel);
  bar.shape = eng::Image::Shape::RoundedRect;
  bar.cornerRadius = 24;
  Place(bar, kit::kTop, kit::kTop, {0, -16}, {690, 150});
  Transform& b = bar.transform();
  eng::Text& level = kit::Label(world, "LevelInfo", b, "Level 1", 38, kit::kInk, TextAnchor::MiddleLeft);
  Place(level, kit::kTopLeft, kit::kTopLeft, {24, -12}, {260, 56});
  control.levelInfoText = level;

  eng::Text& crew = kit::Label(world, "CrewmateRemaining", b, "00", 40, kit::kAccent, TextAnchor::MiddleRight);
  Place(crew, kit::kTopRight, kit::kTopRight, {-120, -12}, {140, 56});
  control.crewmateRemaining = crew;
  crew.gameObject().AddComponent<CrewmateInfo>().crewmateNumberText = crew;
  eng::Text& crewLabel = eng::ui::CreateText(world, "CrewLabel", b, "CREW", 24, kit::kInk, TextAnchor::MiddleRight);
  Place(crewLabel, kit::kTopRight, kit::kTopRight, {-262, -12}, {100, 56});

  eng::Text& taskLabel =
      eng::ui::CreateText(world, "TaskLabel", b, "CREW TASKS", 22, kit::kInk, TextAnchor::MiddleLeft);
  Place(taskLabel, kit::kBottomLeft, kit::kBottomLeft, {24, 48}, {200, 30});
  eng::Slider& progress =
      eng::ui::CreateSlider(world, "TaskProgress", b, Color::Rgb(50, 56, 80), Color::Rgb(90, 230, 110));
  progress.interactable = false;
  Place(progress, kit::kBottomLeft, kit::kBottomLeft, {24, 16}, {520, 30});
  control.progressBar = progress;
  progress.gameObject().AddComponent<CrewmateProgress>().crewmateProgressSlider = progress;

  // A round arrow in the bar's own colours: there when wanted, never louder than the level.
  eng::Button& reset = kit::Button(world, "ResetButton", b, "", kit::kBar, kit::kRight, {-55, 0}, {80, 80}, 36);
  kit::Icon(world, "Icon", reset.transform(), "UI/Icon/restart", kit::kCentre, {}, {60, 60});
  control.resetGameButton = reset;

  // Why the level is about to be lost, above the impostor in the safe area.
  auto& warning = screen.gameObject().AddComponent<LossWarning>();
  warning.taskBar = progress;
  if (progress.fillRect) warning.taskFill = progress.fillRect->GetComponent<eng::Image>();
  eng::Image& banner = kit::Card(world, "LossWarning", t, kit::kDangerPanel, kit::kCentre, {0, 280}, {660, 130});
  eng::Text& why = kit::Label(world, "Reason", banner.transform(), "", 56, kit::kInk, kit::kCentre, {}, {640, 110});
  banner.raycastTarget = false;  // it tells, it never takes a press
  why.raycastTarget = false;
  warning.banner = banner.gameObject();
  warning.bannerText = why;

  // The first level's hint: low in the safe area, over nothing that matters.
  auto& hint = screen.gameObject().AddComponent<FirstLevelHint>();
  eng::Text& drag =
      kit::Label(world, "DragToMove", t, "Drag to move", 40, kit::kInk, kit::kBottom, {0, 170}, {600, 60});
  drag.raycastTarget = false;
  hint.dragText = drag.gameObject();
  // Points right, at the button beside it (the first of the sixteen drawn arrows); placed in screen pixels.
  eng::Image& pointer = kit::Icon(world, "KillPointer", t, "UI/Icon/arrow0", kit::kBottomLeft, {}, {64, 64});
  pointer.color = kit::kAccent;
  pointer.raycastTarget = false;
  hint.pointer = pointer;

  // Key counter: the first child is the icon the counter clones per slot,
  // laid out in a row.
  eng::RectTransform& keys = eng::ui::CreateRect(world, "Keys", t);
  Place(keys, kit::kTop, kit::kTop, {0, -180}, {300, 70});
  kit::Icon(world, "KeyIcon", keys.transform(), "UI/lockedKey", kit::kCentre, {}, {64, 64});
  keys.gameObject().AddComponent<KeysControl>();
  kit::Row(keys.gameObject(), 12);

  // A key picked up sparkles and flies into its slot.
  auto& flight = screen.gameObject().AddComponent<art::KeyFlight>();
  flight.keyRow = keys;
  flight.flyingKey = kit::Icon(world, "FlyingKey", t, "UI/unlockedKey", kit::kBottomLeft, {}, {64, 64});
  for (int i = 0; i < 8; ++i) {
    eng::Image& sparkle = eng::ui::CreateImage(world, "Sparkle", t, Color::Rgb(255, 236, 150));
    sparkle.shape = eng::Image::Shape::Ellipse;
    sparkle.raycastTarget = false;
    Place(sparkle, kit::kBottomLeft, {}, {16, 16});
    flight.sparkles.emplace_back(sparkle);
  }
  return control;
}

}  // namespace

LevelUi BuildLevelUi(World& world, GamePlayUIControl& switcher, UiManager& uiManager) {
  LevelUi out;
  // Action buttons and bars over characters, below the full screens.
  eng::Canvas& players = eng::ui::CreateCanvas(world, "PlayerCanvas", 5);
  players.gameObject().AddComponent<PlayerCanvasManager>();
  players.gameObject().AddComponent<OverlayStacker>();

  eng::Canvas& ui = eng::ui::CreateCanvas(world, "UI", 10);
  Transform& root = ui.transform();
  switcher.startGameCtrl = BuildStartScreen(world, root);
  switcher.inGameCtrl = BuildInGameScreen(world, root);
  BuildWinScreens(world, root, switcher);
  BuildDailyRewardScreen(world, root, switcher);
  BuildLuckySpinScreen(world, root, switcher);
  BuildShopScreens(world, root, switcher);
  switcher.HideAll();
  ReadyScreensAhead(switcher);
  // Over every screen: it is a modal card while open.
  BuildPowersPanel(world, root, switcher.startGameCtrl->transform());
  BuildStartCards(world, root, *switcher.startGameCtrl);
  BuildPauseCard(world, root);

  // The coins of a win fly from the middle of the screen to the top corner.
  eng::RectTransform& coinTarget = eng::ui::CreateRect(world, "CoinTarget", root);
  Place(coinTarget, kit::kTopRight, {-80, -80}, {10, 10});
  eng::RectTransform& coinStart = eng::ui::CreateRect(world, "CoinStart", root);
  Place(coinStart, kit::kCentre, {0, 0}, {10, 10});
  // The win's coins fly over the level's display, under the reward screens
  // that open with them (never over the gift screen's buttons), and land at
  // once when that display gives way to them.
  eng::GameObject& coins = world.CreateObject("CoinManager", &switcher.inGameCtrl->transform());
  coins.AddComponent<eng::RectTransform>().Stretch();
  auto& coinManager = coins.AddComponent<CoinManager>();
  coinManager.target = coinTarget.transform();
  uiManager.coinM = coinManager;
  uiManager.target = coinStart.transform();

  eng::GameObject& stick = world.CreateObject("Joystick");
  out.joystick = &stick.AddComponent<eng::Joystick>();
  if (auto* hint = switcher.inGameCtrl->GetComponent<FirstLevelHint>()) hint->joystick = *out.joystick;
  return out;
}

}  // namespace game
