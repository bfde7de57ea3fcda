#include "UI/ScreenKeys.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Models/PlayerData.h"
#include "UI/Hands.h"
#include "UI/Pause/PauseControl.h"
#include "UI/ScreenTable.h"
#include "UI/TopPrize/ChestControl.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusWalk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace game::ScreenKeys {
namespace {

using Action = eng::InputSystem::Action;

// With keys in hand, the main button opens the next chest.
bool OpenAChest(eng::GameObject& screen, Hands& hands) {
  // Without keys the false result sends Press on to the screen's named buttons, such as NoThanks.
  if (GameConfig::playerData().numberKeys <= 0) return false;
  std::vector<ChestControl*> chests;
  screen.GetComponentsInChildren<ChestControl>(chests);
  // Chests already unlocked are skipped, and one whose Tap returns false gives way to the next.
  for (ChestControl* chest : chests)
    if (!chest->unlocked() && hands.Tap(chest->gameObject())) return true;
  return false;
}

// An object already being destroyed does not count as showing, even if it is still active.
bool Shows(const eng::GameObject* o) { return o && o->activeInHierarchy() && !o->destroying(); }

const ScreenEntry* Shown(const eng::World& world, eng::GameObject*& screen) {
  for (const ScreenEntry& row : ScreenTable()) {
    if (row.scene && world.activeSceneName() != row.scene) continue;
    eng::GameObject* o = world.Find(row.path);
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
    // The first usable button beats the starting maximum, and a later one must be strictly nearer:
    // at distances 120, 80 and 80 the second is pressed.
    if (d < bestDistance) {
      bestDistance = d;
      best = b;
    }
  }
  return best && hands.Press(best);
}

// The walk over the buttons of the screen in front, made on the first key
// that walks and kept from scene to scene.
eng::FocusWalk* Kept(const eng::World& world) { return world.FindObjectOfType<eng::FocusWalk>(); }

eng::FocusWalk* Walk(eng::World& world, bool make) {
  if (eng::FocusWalk* walk = Kept(world)) return walk;
  if (!make) return nullptr;
  eng::GameObject& o = world.CreateObject("FocusRing");
  world.KeepAcrossLoads(o);
  return &o.AddComponent<eng::FocusWalk>();
}

std::optional<eng::FocusWalk::Step> StepOf(Action action) {
  using Step = eng::FocusWalk::Step;
  switch (action) {
    case Action::Next: return Step::Next;
    case Action::Previous: return Step::Previous;
    case Action::Left: return Step::Left;
    case Action::Right: return Step::Right;
    case Action::Up: return Step::Up;
    case Action::Down: return Step::Down;
    case Action::Main:
    case Action::Back: break;
  }
  return std::nullopt;
}

// Escape in play: the level's pause card.
bool OpenPause(eng::World& world) {
  PauseControl* pause = world.FindObjectOfType<PauseControl>(true);
  if (!pause || pause->isOpen()) return false;
  pause->Open();
  return true;
}

}  // namespace

bool Press(eng::World& world, eng::InputSystem& input, Action action) {
  Hands hands(input);
  eng::GameObject* screen = nullptr;
  const ScreenEntry* row = Shown(world, screen);
  if (!row) return false;
  const std::string_view name = row->name;
  // In play the arrows steer, and nothing there is walked.
  if (const auto step = StepOf(action)) return name != "InGame" && Walk(world, true)->Move(*screen, *step) != nullptr;
  if (action == Action::Main)
    if (eng::FocusWalk* walk = Walk(world, false))
      if (const eng::Selectable* focused = walk->Focused(*screen)) return hands.Tap(focused->gameObject());
  if (action == Action::Back && name == "InGame") return OpenPause(world);
  if (action == Action::Main && name == "TopPrize" && OpenAChest(*screen, hands)) return true;
  if (action == Action::Main && name == "InGame") return PressNearestAction(world, hands);
  const std::vector<std::string>& names = action == Action::Main ? row->main : row->back;
  if (IsTapScreen(names)) {
    // A touch on the screen's own middle, away from its buttons.
    hands.Tap({eng::Screen::kWidth * 0.5f, eng::Screen::kHeight * 0.5f});
    return true;
  }
  return hands.PressIn(*screen, names);
}

void Install(eng::World& world, eng::InputSystem& input) {
  // The handler holds both by reference, so world and input must outlive it.
  input.actionHandler = [&world, &input](Action action) { return Press(world, input, action); };
}

std::string FocusedButton(const eng::World& world) {
  eng::GameObject* screen = nullptr;
  const eng::FocusWalk* walk = Shown(world, screen) ? Kept(world) : nullptr;
  const eng::Selectable* focused = walk ? walk->Focused(*screen) : nullptr;
  return focused ? focused->gameObject().name() : std::string();
}

const char* ShownScreen(const eng::World& world) {
  eng::GameObject* screen = nullptr;
  const ScreenEntry* row = Shown(world, screen);
  return row ? row->name : "";
}

}  // namespace game::ScreenKeys
