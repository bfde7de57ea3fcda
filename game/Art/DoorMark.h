#pragma once
// What a door tells at a glance: a locked door (one the impostor cannot
// open) carries a padlock, and the door the impostor's door button works
// glows around its doorway while that button shows. It only draws.
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Handle.h"

class DoorController;

namespace game::art {

class DoorMark : public eng::Renderer {
 public:
  eng::Ref<DoorController> door;
  eng::Vec2 doorway{1, 0.35f};  // the panel's size on the floor, shut
  eng::Color glow = eng::Color::Rgb(255, 214, 60, 235);
  float glowWidth = 0.08f;

  DoorMark() {
    sortingLayer = 3;  // over the panel and the walls beside it
    sortingOrder = 4;
    affectedByAmbient = false;
  }
  // The impostor's door button shows and works this door.
  bool Highlighted() const;
  void Draw(eng::RenderContext& ctx) override;

 private:
  void DrawLock(eng::RenderContext& ctx, const eng::Affine2D& m) const;
};

}  // namespace game::art
