#include "Scenes/PowersPanel.h"

#include <string>

#include "Config/GameConfig.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"

#include "Level/PlayerPowerCanvas.h"
#include "Scenes/ScreenKit.h"
#include "Sound/SoundManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace game {
namespace {

using kit::Place;

constexpr const char* kPowers =
    "KILL: tap the knife or gun by a crewmate.\n"
    "VENT: slip unseen to another vent.\n"
    "DOOR: shut the crew out, or let it in.\n";

// Cleaning is promised only once it can be done; before, the card says when.
std::string CleanLine() {
  if (GameConfig::playerData().unlockedSkillClear) return "CLEAN: hide a body before it is found.";
  return "CLEAN: opens at level " + std::to_string(GameConfig::gameData().unlockSkillUpgratingLevel + 1) + ".";
}

}  // namespace

PlayerPowerCanvas& BuildPowersPanel(eng::World& world, eng::Transform& uiRoot, eng::Transform& startScreen) {
  // A dimmer over the whole screen holds the card and swallows every press.
  auto& powers = kit::ScreenFor<PlayerPowerCanvas>(world, "PlayerPower", uiRoot, eng::Color(0, 0, 0, 0.6f));
  const eng::Ref<PlayerPowerCanvas> ref(powers);

  // Unlike a card of the kit, this one takes presses: the dimmer around it
  // and the card itself keep them from the start screen behind.
  eng::Image& card = eng::ui::CreateImage(world, "Card", powers.transform(), kit::kPopupPanel);
  card.shape = eng::Image::Shape::RoundedRect;
  card.cornerRadius = 24;
  Place(card, kit::kCentre, {0, 0}, {660, 400});
  eng::Text& title = kit::Label(world, "Title", card.transform(), "POWERS", 44, kit::kAccent);
  Place(title, kit::kTop, kit::kTop, {0, -18}, {600, 60});
  eng::Text& list = eng::ui::CreateText(world, "List", card.transform(), kPowers + CleanLine(), 27, kit::kInk,
                                        eng::TextAnchor::UpperLeft);
  list.lineSpacing = 1.3f;
  Place(list, kit::kTop, kit::kTop, {0, -96}, {600, 220});
  eng::Button& close = kit::Button(world, "PowersCloseButton", card.transform(), "CLOSE", kit::kBlue, kit::kBottom,
                                   {0, 24}, {240, 90}, 34, 24);
  Place(close, kit::kBottom, kit::kBottom, {0, 24}, {240, 90});  // pivoting on the card's bottom edge
  close.onClick.Add([ref] {
    SoundManager::instance().Play("Mouse Click", false);
    if (ref) ref->Close();
  });

  // Beside the sound toggle at the bottom of the start screen.
  eng::Button& open =
      kit::Button(world, "PowersButton", startScreen, "?", kit::kBlue, kit::kBottom, {280, 195}, {100, 100}, 34, 24);
  // Written again at each opening: the skill popup of the level it opens at
  // comes after the card was built.
  const eng::Ref<eng::Text> listRef(list);
  open.onClick.Add([ref, listRef] {
    SoundManager::instance().Play("Mouse Click", false);
    if (listRef) listRef->text = kPowers + CleanLine();
    if (ref) ref->Show();
  });

  powers.Close();
  return powers;
}

}  // namespace game
