/*
 * Repaints the crew when the impostor's suit has visibly changed. LateUpdate makes the check, and
 * Paint asks CrewLooks for one look per crew slot, then copies it to the crewmate and its body.
 */
#include "Level/CrewColors.h"

#include "Config/GameConfig.h"
#include "Level/BeanRenderer.h"
#include "Level/CrewPalette.h"
#include "Level/NpcController.h"
#include "Level/PlayerDecorator.h"
#include "Models/CharacterData.h"
#include "Models/ItemData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItem.h"
#include "engine/scene/GameObject.h"

eng::Color CrewColors::EquippedSuitColor() {
  // This red is what comes back when any link from the profile to the skin is missing.
  eng::Color suit = game::ImpostorRed();
  const auto& character = GameConfig::playerData().character;
  if (character && character->skinData && character->skinData->data)
    PlayerDecorator::SkinColor(character->skinData->data->name, suit);
  return suit;
}

void CrewColors::LateUpdate() {
  if (!impostor) return;
  // Only a visible change of suit repaints: the check is a colour compare,
  // made again only when the suit is not the one last found close enough.
  const eng::Color suit = impostor->color;
  if (painted_ && suit == lookedAt_) return;
  // Measured from the suit last painted against, not the last one looked at, so small shifts add
  // up until they pass 1.
  if (!painted_ || game::ColorDistance(suit, paintedAgainst_) > 1.0f) {
    Paint(suit);
    return;
  }
  lookedAt_ = suit;
}

void CrewColors::Paint(eng::Color suit) {
  painted_ = true;
  paintedAgainst_ = suit;
  lookedAt_ = suit;
  const std::vector<game::CrewLook> looks = game::CrewLooks(wanted, crew.size(), suit);
  for (std::size_t i = 0; i < crew.size(); ++i) {
    // A lost crewmate still keeps its slot, so looks[i] belongs to crew[i].
    if (!crew[i]) continue;
    if (auto* bean = crew[i]->GetComponent<BeanRenderer>()) {
      bean->color = looks[i].color;
      bean->mark = looks[i].mark;
    }
    if (crew[i]->dead)
      if (auto* body = crew[i]->dead->GetComponent<BeanRenderer>()) {
        body->color = looks[i].color;
        body->mark = looks[i].mark;
      }
  }
}
