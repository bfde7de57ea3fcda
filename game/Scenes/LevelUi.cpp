#include "Scenes/LevelUi.h"

#include "Level/CrewmateInfo.h"
#include "Level/CrewmateProgress.h"
#include "Level/PlayerCanvasManager.h"
#include "Level/UiManager.h"
#include "Scenes/PowersPanel.h"
#include "Scenes/WinScreens.h"
#include "UI/GamePlayUIControl.h"
#include "UI/InGame/InGameControl.h"
#include "UI/InGame/KeysControl.h"
#include "UI/StartGame/SoundButtonsControl.h"
#include "UI/StartGame/StartGameControl.h"
#include "Utilities/CoinManager.h"
#include "engine/input/Joystick.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace game {
namespace {

using eng::Color;
using eng::TextAnchor;
using eng::Transform;
using eng::Vec2;
using eng::World;

const Color kInk = Color::Rgb(255, 255, 255);
const Color kPanel = Color::Rgb(20, 24, 44, 200);
const Color kAccent = Color::Rgb(255, 200, 40);

eng::RectTransform& Rect(eng::Component& c) { return *c.GetComponent<eng::RectTransform>(); }

// Anchored to a corner or an edge of the screen: anchor, pivot, offset, size.
void Place(eng::Component& c, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  Rect(c).Place(anchor, anchor, pivot, position, size);
}

eng::Button& RoundButton(World& world, const char* name, Transform& parent, const char* label, Color color, Vec2 anchor,
                         Vec2 position, Vec2 size, int fontSize = 30) {
  eng::Button& b = eng::ui::CreateButton(world, name, parent, label, color, kInk, fontSize);
  Place(b, anchor, {0.5f, 0.5f}, position, size);
  if (auto* image = b.GetComponent<eng::Image>()) {
    image->shape = eng::Image::Shape::RoundedRect;
    image->cornerRadius = 26;
  }
  if (auto* t = b.GetComponentInChildren<eng::Text>()) t->bold = true;
  return b;
}

eng::Image& Icon(World& world, const char* name, Transform& parent, const char* sprite, Vec2 size, Vec2 pos = {}) {
  eng::Image& image = eng::ui::CreateImage(world, name, parent);
  image.sprite = eng::Sprites::Load(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  Rect(image).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  return image;
}

StartGameControl& BuildStartScreen(World& world, Transform& canvas) {
  eng::Image& screen = eng::ui::CreateImage(world, "StartGame", canvas, Color(0, 0, 0, 0.25f));
  Rect(screen).Stretch();
  auto& control = screen.gameObject().AddComponent<StartGameControl>();
  Transform& t = screen.transform();

  eng::Text& title = eng::ui::CreateText(world, "Title", t, "STOWAWAY", 84, kAccent);
  title.bold = true;
  Place(title, {0.5f, 1}, {0.5f, 1}, {0, -110}, {680, 110});
  eng::Text& level = eng::ui::CreateText(world, "LevelInfo", t, "Level 1", 52, kInk);
  level.bold = true;
  Place(level, {0.5f, 1}, {0.5f, 1}, {0, -230}, {600, 70});
  control.levelInfoText = eng::Ref<eng::Text>(level);

  eng::Text& hint = eng::ui::CreateText(world, "PlayButton", t, "TAP TO PLAY", 46, kInk);
  hint.bold = true;
  Place(hint, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -160}, {600, 80});
  control.playButton = eng::Ref<eng::GameObject>(hint.gameObject());

  const Vec2 bottom{0.5f, 0};
  eng::Button& upgrade = RoundButton(world, "UpgradeButton", t, "UPGRADE", Color::Rgb(230, 120, 30), bottom, {-230, 330}, {200, 110}, 28);
  control.weaponUpgradeButton = eng::Ref<eng::Button>(upgrade);
  eng::Image& lock = Icon(world, "Lock", upgrade.transform(), "UI/Icon/lock", {70, 70}, {75, 35});
  control.lockUpgradeUI = eng::Ref<eng::GameObject>(lock.gameObject());
  control.changeCharacterItemsButton =
      eng::Ref<eng::Button>(RoundButton(world, "ShopButton", t, "SHOP", Color::Rgb(60, 150, 230), bottom, {0, 330}, {200, 110}, 28));
  control.dailyRewardButton =
      eng::Ref<eng::Button>(RoundButton(world, "DailyRewardButton", t, "DAILY", Color::Rgb(40, 170, 90), bottom, {230, 330}, {200, 110}, 28));
  control.luckySpinButton = eng::Ref<eng::Button>(
      RoundButton(world, "LuckySpinButton", t, "LUCKY SPIN", Color::Rgb(170, 70, 210), bottom, {-115, 195}, {250, 100}, 28));

  // The toggle shows its state as the button's own picture.
  eng::Button& sound = RoundButton(world, "SoundButton", t, "", Color::Rgb(255, 255, 255), bottom, {160, 195}, {100, 100});
  if (auto* image = sound.GetComponent<eng::Image>()) image->preserveAspect = true;
  auto& toggle = sound.gameObject().AddComponent<SoundButtonsControl>();
  toggle.sound = eng::Ref<eng::Button>(sound);
  return control;
}

InGameControl& BuildInGameScreen(World& world, Transform& canvas) {
  eng::RectTransform& screen = eng::ui::CreateRect(world, "InGame", canvas);
  screen.Stretch();
  auto& control = screen.gameObject().AddComponent<InGameControl>();
  Transform& t = screen.transform();

  eng::Image& bar = eng::ui::CreateImage(world, "TopBar", t, kPanel);
  bar.shape = eng::Image::Shape::RoundedRect;
  bar.cornerRadius = 24;
  Place(bar, {0.5f, 1}, {0.5f, 1}, {0, -16}, {690, 150});
  eng::Text& level = eng::ui::CreateText(world, "LevelInfo", bar.transform(), "Level 1", 38, kInk, TextAnchor::MiddleLeft);
  level.bold = true;
  Place(level, {0, 1}, {0, 1}, {24, -12}, {260, 56});
  control.levelInfoText = eng::Ref<eng::Text>(level);

  eng::Text& crew = eng::ui::CreateText(world, "CrewmateRemaining", bar.transform(), "00", 40, kAccent, TextAnchor::MiddleRight);
  crew.bold = true;
  Place(crew, {1, 1}, {1, 1}, {-120, -12}, {140, 56});
  control.crewmateRemaining = eng::Ref<eng::Text>(crew);
  crew.gameObject().AddComponent<CrewmateInfo>().crewmateNumberText = eng::Ref<eng::Text>(crew);
  eng::Text& crewLabel = eng::ui::CreateText(world, "CrewLabel", bar.transform(), "CREW", 24, kInk, TextAnchor::MiddleRight);
  Place(crewLabel, {1, 1}, {1, 1}, {-262, -12}, {100, 56});

  eng::Text& taskLabel = eng::ui::CreateText(world, "TaskLabel", bar.transform(), "CREW TASKS", 22, kInk, TextAnchor::MiddleLeft);
  Place(taskLabel, {0, 0}, {0, 0}, {24, 48}, {200, 30});
  eng::Slider& progress = eng::ui::CreateSlider(world, "TaskProgress", bar.transform(), Color::Rgb(50, 56, 80), Color::Rgb(90, 230, 110));
  progress.interactable = false;
  Place(progress, {0, 0}, {0, 0}, {24, 16}, {520, 30});
  control.progressBar = eng::Ref<eng::Slider>(progress);
  progress.gameObject().AddComponent<CrewmateProgress>().crewmateProgressSlider = eng::Ref<eng::Slider>(progress);

  eng::Button& reset = RoundButton(world, "ResetButton", bar.transform(), "R", Color::Rgb(200, 60, 60), {1, 0.5f}, {-55, 0}, {80, 80}, 36);
  control.resetGameButton = eng::Ref<eng::Button>(reset);

  // Key counter: the first child is the icon the counter clones per slot.
  eng::RectTransform& keys = eng::ui::CreateRect(world, "Keys", t);
  Place(keys, {0.5f, 1}, {0.5f, 1}, {0, -180}, {300, 70});
  eng::Image& keyIcon = Icon(world, "KeyIcon", keys.transform(), "UI/lockedKey", {64, 64});
  (void)keyIcon;
  keys.gameObject().AddComponent<KeysControl>();
  // Lay the cloned icons out in a row.
  auto& row = keys.gameObject().AddComponent<eng::HorizontalLayoutGroup>();
  row.spacing = 12;
  row.childAlignment = TextAnchor::MiddleCenter;
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  return control;
}

}  // namespace

LevelUi BuildLevelUi(World& world, GamePlayUIControl& switcher, UiManager& uiManager) {
  LevelUi out;
  // Action buttons and bars over characters, below the full screens.
  eng::Canvas& players = eng::ui::CreateCanvas(world, "PlayerCanvas", 5);
  players.gameObject().AddComponent<PlayerCanvasManager>();

  eng::Canvas& ui = eng::ui::CreateCanvas(world, "UI", 10);
  Transform& root = ui.transform();
  switcher.startGameCtrl = eng::Ref<StartGameControl>(BuildStartScreen(world, root));
  switcher.inGameCtrl = eng::Ref<eng::Component>(BuildInGameScreen(world, root));
  BuildWinScreens(world, root, switcher);
  switcher.HideAll();
  // Over every screen: it is a modal card while open.
  BuildPowersPanel(world, root, switcher.startGameCtrl->transform());

  // The coins of a win fly from the middle of the screen to the top corner.
  eng::RectTransform& coinTarget = eng::ui::CreateRect(world, "CoinTarget", root);
  Place(coinTarget, {1, 1}, {0.5f, 0.5f}, {-80, -80}, {10, 10});
  eng::RectTransform& coinStart = eng::ui::CreateRect(world, "CoinStart", root);
  Place(coinStart, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  eng::GameObject& coins = world.CreateObject("CoinManager", &root);
  coins.AddComponent<eng::RectTransform>().Stretch();
  auto& coinManager = coins.AddComponent<CoinManager>();
  coinManager.target = eng::Ref<eng::Transform>(coinTarget.transform());
  uiManager.coinM = eng::Ref<CoinManager>(coinManager);
  uiManager.target = eng::Ref<eng::Transform>(coinStart.transform());

  eng::GameObject& stick = world.CreateObject("Joystick");
  out.joystick = &stick.AddComponent<eng::Joystick>();
  return out;
}

}  // namespace game
