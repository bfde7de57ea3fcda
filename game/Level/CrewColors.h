#pragma once
// Keeps the crew's suits clear of the impostor's: the crew is painted against
// the suit the impostor wears when the level is built, and painted again
// whenever that suit changes (a skin tried on or put on in the shop before
// play), bodies included, so no crewmate ever wears the impostor's colour or
// one too close to it.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class BeanRenderer;
class NpcController;

class CrewColors : public eng::Component {
 public:
  // The colour names the level asks for, one per crewmate in order.
  std::vector<std::string> wanted;
  eng::Ref<BeanRenderer> impostor;
  std::vector<eng::Ref<NpcController>> crew;

  // The suit colour of the profile's equipped skin (the impostor's red without one).
  static eng::Color EquippedSuitColor();

  void LateUpdate() override;
  // Paints every crewmate and its body against `suit`.
  void Paint(eng::Color suit);
  eng::Color paintedAgainst() const { return paintedAgainst_; }

 private:
  eng::Color paintedAgainst_;
  // The suit last compared and found close enough to paintedAgainst_.
  eng::Color lookedAt_;
  bool painted_ = false;
};
