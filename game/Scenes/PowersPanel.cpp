#include "Scenes/PowersPanel.h"

#include "Level/PlayerPowerCanvas.h"
#include "Sound/SoundManager.h"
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
    "KILL: tap the knife or gun by a crewmate.\n"
    "VENT: slip unseen to another vent.\n"
    "DOOR: shut the crew out, or let it in.\n"
    "CLEAN: hide a body before it is found.";

}  // namespace

PlayerPowerCanvas& BuildPowersPanel(eng::World& world, eng::Transform& uiRoot, eng::Transform& startScreen) {
  // A dimmer over the whole screen holds the card and swallows every press.
  eng::Image& dim = eng::ui::CreateImage(world, "PlayerPower", uiRoot, Color(0, 0, 0, 0.6f));
  dim.GetComponent<eng::RectTransform>()->Stretch();
  auto& powers = dim.gameObject().AddComponent<PlayerPowerCanvas>();
  const eng::Ref<PlayerPowerCanvas> ref(powers);

  eng::Image& card = eng::ui::CreateImage(world, "Card", dim.transform(), kPanel);
  card.shape = eng::Image::Shape::RoundedRect;
  card.cornerRadius = 24;
  Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {660, 400});
  eng::Text& title = eng::ui::CreateText(world, "Title", card.transform(), "POWERS", 44, Color::Rgb(255, 200, 40));
  title.bold = true;
  Place(title, {0.5f, 1}, {0.5f, 1}, {0, -18}, {600, 60});
  eng::Text& list = eng::ui::CreateText(world, "List", card.transform(), kPowers, 27, kInk, eng::TextAnchor::UpperLeft);
  list.lineSpacing = 1.3f;
  Place(list, {0.5f, 1}, {0.5f, 1}, {0, -96}, {600, 220});
  eng::Button& close = RoundButton(world, "PowersCloseButton", card.transform(), "CLOSE", Color::Rgb(60, 150, 230));
  Place(close, {0.5f, 0}, {0.5f, 0}, {0, 24}, {240, 90});
  close.onClick.Add([ref] {
    SoundManager::instance().Play("Mouse Click", false);
    if (ref) ref->Close();
  });

  // Beside the sound toggle at the bottom of the start screen.
  eng::Button& open = RoundButton(world, "PowersButton", startScreen, "?", Color::Rgb(60, 150, 230));
  Place(open, {0.5f, 0}, {0.5f, 0.5f}, {280, 195}, {100, 100});
  open.onClick.Add([ref] {
    SoundManager::instance().Play("Mouse Click", false);
    if (ref) ref->Show();
  });

  powers.Close();
  return powers;
}

}  // namespace game
