#pragma once
// Draws a pet from above: its picture, and under it four little feet that
// step in turn while the pet walks (its animator's "Speed" above zero), with
// a small bob of the body.
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

class PetRenderer : public eng::Renderer {
 public:
  int kind = 1;       // which pet's picture and feet
  float size = 0.6f;  // world units across the picture
  eng::Sprite picture;

  PetRenderer() { sortingLayer = 2; }
  void Draw(eng::RenderContext& ctx) override;
  bool walking() const;
};
