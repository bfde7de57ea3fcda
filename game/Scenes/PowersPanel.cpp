#include "Scenes/PowersPanel.h"

#include "Level/PlayerPowerCanvas.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace game {
namespace {

using eng::Color;
using eng::Vec2;

const Color kInk = Color::Rgb(255, 255, 255);
const Color kPanel = Color::Rgb(20, 24, 44, 230);

void Place(eng::Component& c, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  c.GetComponent<eng::RectTransform>()->Place(anchor, anchor, pivot, position, size);
}

eng::Button& RoundButton(eng::World& world, const char* name, eng::Transform& parent, const char* label, Color color) {
  eng::Button& b = eng::ui::CreateButton(world, name, parent, label, color, kInk, 34);
  if (auto* image = b.GetComponent<eng::Image>()) {
    image->shape = eng::Image::Shape::RoundedRect;
    image->cornerRadius = 24;
  }
  if (auto* t = b.GetComponentInChildren<eng::Text>()) t->bold = true;
  return b;
}

constexpr const char* kPowers =
    "KILL: press the knife or gun over a crewmate in reach.\n"
    "VENT: slip unseen to another vent.\n"
    "DOOR: open or close it to hold the crew back.\n"
    "CLEAN: hide a body before a crewmate finds it.";

}  // namespace

PlayerPowerCanvas& BuildPowersPanel(eng::World& world, eng::Transform& inGameScreen) {
  eng::Image& panel = eng::ui::CreateImage(world, "PlayerPower", inGameScreen, kPanel);
  panel.shape = eng::Image::Shape::RoundedRect;
  panel.cornerRadius = 24;
  Place(panel, {0.5f, 1}, {0.5f, 1}, {0, -270}, {640, 420});
  auto& powers = panel.gameObject().AddComponent<PlayerPowerCanvas>();
  const eng::Ref<PlayerPowerCanvas> ref(powers);

  eng::Text& title = eng::ui::CreateText(world, "Title", panel.transform(), "POWERS", 40, Color::Rgb(255, 200, 40));
  title.bold = true;
  Place(title, {0.5f, 1}, {0.5f, 1}, {0, -16}, {600, 56});
  eng::Text& list =
      eng::ui::CreateText(world, "List", panel.transform(), kPowers, 28, kInk, eng::TextAnchor::UpperLeft);
  list.lineSpacing = 1.2f;
  Place(list, {0.5f, 1}, {0.5f, 1}, {0, -84}, {580, 220});
  eng::Button& close = RoundButton(world, "PowersCloseButton", panel.transform(), "CLOSE", Color::Rgb(60, 150, 230));
  Place(close, {0.5f, 0}, {0.5f, 0}, {0, 20}, {220, 84});
  close.onClick.Add([ref] {
    if (ref) ref->Close();
  });

  eng::Button& open = RoundButton(world, "PowersButton", inGameScreen, "?", Color::Rgb(60, 150, 230));
  Place(open, {0, 1}, {0.5f, 0.5f}, {70, -220}, {84, 84});
  open.onClick.Add([ref] {
    if (ref) ref->Show();
  });

  powers.Close();
  return powers;
}

}  // namespace game
