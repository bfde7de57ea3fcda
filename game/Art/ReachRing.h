#pragma once
// How far a living crewmate sees: a faint ring on the floor around it, its
// radar's reach, that brightens while a body not cleaned away or the
// impostor stands inside it. It only draws: what the crewmate finds is the
// radar's to say. A dead crewmate draws none, and none is drawn before play
// starts.
#include "engine/render/Renderer.h"
#include "engine/scene/Handle.h"

class NpcController;

namespace game::art {

class ReachRing : public eng::Renderer {
 public:
  eng::Ref<NpcController> owner;
  float width = 0.07f;  // world units, inside the reach
  eng::Color calm = eng::Color::Rgb(255, 255, 255, 40);
  eng::Color alert = eng::Color::Rgb(255, 110, 90, 170);
  eng::Color alertFill = eng::Color::Rgb(255, 90, 70, 26);

  ReachRing() {
    sortingLayer = 0;  // on the floor, under consoles, vents, characters and walls
    sortingOrder = 5;
  }
  // Whether a body or the impostor is inside the owner's reach now.
  bool Alerted() const;
  void Draw(eng::RenderContext& ctx) override;
};

}  // namespace game::art
