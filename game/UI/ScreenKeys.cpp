#include "UI/ScreenKeys.h"

#include <limits>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Models/PlayerData.h"
#include "UI/Hands.h"
#include "UI/TopPrize/ChestControl.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game::ScreenKeys {
namespace {

using Action = eng::InputSystem::Action;
using Names = std::vector<std::string>;

// A press where the screen itself is the button: the start screen, and the
// unlock popups, close on a touch anywhere but their own buttons.
const Names kTapScreen = {"<screen>"};
const Names kBackWays = {"backButton", "back", "Back", "BackButton", "Close", "CloseButton"};

struct Row {
  const char* name;
  const char* scene;   // only in this scene; nullptr in any
  const char* screen;  // the screen's object, by path
  Names main;          // buttons in order of preference
  Names back;
  // A main action of its own before the buttons (the chests), or nullptr.
  bool (*mainFirst)(eng::GameObject& screen, Hands& hands) = nullptr;
};

// With keys in hand, the main button opens the next chest.
bool OpenAChest(eng::GameObject& screen, Hands& hands) {
  if (GameConfig::playerData().numberKeys <= 0) return false;
  std::vector<ChestControl*> chests;
  screen.GetComponentsInChildren<ChestControl>(chests);
  for (ChestControl* chest : chests)
    if (!chest->unlocked() && hands.Tap(chest->gameObject())) return true;
  return false;
}

const std::vector<Row>& Table() {
  static const std::vector<Row> rows = {
      {"AdPanel", nullptr, "AdCanvas/AdPanel", {}, {"AdClose"}},
      {"RatePopup", nullptr, "UI/RatePopup", {"RateButton"}, {"LaterButton"}},
      {"PlayerPower", nullptr, "UI/PlayerPower", {"PowersCloseButton"}, {"PowersCloseButton"}},
      {"ItemUnlocked", nullptr, "UI/ItemUnlocked", {"UseIt", "Claim"}, {"Claim"}},
      {"UnlockWeapon", nullptr, "UI/UnlockWeapon", kTapScreen, kTapScreen},
      {"UnlockSkill", nullptr, "UI/UnlockSkill", kTapScreen, kTapScreen},
      {"TopPrize", nullptr, "UI/TopPrize", {"NoThanks", "Close"}, {"NoThanks", "Close"}, OpenAChest},
      {"Gift", nullptr, "UI/Gift", {"Claim"}, {"LoseIt"}},
      {"Victory", nullptr, "UI/Victory", {"ReciveMoneyButton", "ReceiveButton"}, {}},
      {"DailyReward", nullptr, "UI/DailyReward", {"claimButton"}, kBackWays},
      {"LuckySpin", nullptr, "UI/LuckySpin", {"freeSpin"}, kBackWays},
      {"PlayerItems", nullptr, "UI/PlayerItems", {}, kBackWays},
      {"UpgradeItems", nullptr, "UI/UpgradeItems", {}, kBackWays},
      {"StartGame", nullptr, "UI/StartGame", kTapScreen, {}},
      {"InGame", nullptr, "UI/InGame", {}, {}},
      {"MiniGameReward", "MiniGame", "UI/MiniGameUI/CongratulationPanel", {"ReceiveButton"}, {}},
      {"EjectScene", "EjectScene", "UI", {"Retry"}, {}},
      {"ReportScene", "ReportScene", "UI", {"Retry"}, {}},
      {"LegacyShop", "Shop", "UI", {}, kBackWays},
      {"BrokenLevel", nullptr, "PlayOn", {"PlayOn"}, {}},
  };
  return rows;
}

bool Shows(const eng::GameObject* o) { return o && o->activeInHierarchy() && !o->destroying(); }

const Row* Shown(eng::World& world, eng::GameObject*& screen) {
  for (const Row& row : Table()) {
    if (row.scene && world.activeSceneName() != row.scene) continue;
    eng::GameObject* o = world.Find(row.screen);
    if (!Shows(o)) continue;
    screen = o;
    return &row;
  }
  return nullptr;
}

// In play, the main button is the action shown over a character (the kill
// button over a crewmate in reach): the one nearest the impostor, which the
// camera keeps at the middle of the screen.
bool PressNearestAction(eng::World& world, Hands& hands) {
  eng::GameObject* canvas = world.Find("PlayerCanvas");
  if (!Shows(canvas)) return false;
  std::vector<eng::Button*> buttons;
  canvas->GetComponentsInChildren<eng::Button>(buttons);
  const eng::Vec2 middle{eng::Screen::kWidth * 0.5f, eng::Screen::kHeight * 0.5f};
  const eng::Button* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const eng::Button* b : buttons) {
    const auto* rect = b->GetComponent<eng::RectTransform>();
    if (!rect || !Shows(&b->gameObject()) || !b->IsInteractable()) continue;
    const float d = (rect->ScreenCenter() - middle).Length();
    if (d < bestDistance) {
      bestDistance = d;
      best = b;
    }
  }
  return best && hands.Press(best);
}

}  // namespace

bool Press(eng::World& world, eng::InputSystem& input, Action action) {
  Hands hands(input);
  eng::GameObject* screen = nullptr;
  const Row* row = Shown(world, screen);
  if (!row) return false;
  if (action == Action::Main && row->mainFirst && row->mainFirst(*screen, hands)) return true;
  if (action == Action::Main && std::string_view(row->name) == "InGame") return PressNearestAction(world, hands);
  const Names& names = action == Action::Main ? row->main : row->back;
  if (!names.empty() && names.front() == kTapScreen.front()) {
    // A touch on the screen's own middle, away from its buttons.
    hands.Tap({eng::Screen::kWidth * 0.5f, eng::Screen::kHeight * 0.5f});
    return true;
  }
  return hands.PressIn(*screen, names);
}

void Install(eng::World& world, eng::InputSystem& input) {
  input.actionHandler = [&world, &input](Action action) { return Press(world, input, action); };
}

const char* ShownScreen(eng::World& world) {
  eng::GameObject* screen = nullptr;
  const Row* row = Shown(world, screen);
  return row ? row->name : "";
}

}  // namespace game::ScreenKeys
