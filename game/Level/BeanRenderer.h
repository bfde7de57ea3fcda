#pragma once
// Draws a crewmate or the impostor from above: a bean-shaped body in the
// character's colour, a backpack behind, a visor in front, with a walk bob
// read from the animator. `body` draws the dead version (a half bean with a
// bone). Characters on the hidden layer (in a vent) are not drawn.
#include "Level/CrewPalette.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

class BeanRenderer : public eng::Renderer {
 public:
  enum class Pose { Alive, Body };
  Pose pose = Pose::Alive;
  float radius = 0.38f;  // world units
  int hiddenLayer = 13;
  // A suit's print over the body (covering the body's outline box); none for a plain suit.
  eng::Sprite pattern;
  // A pattern on the suit that tells crewmates apart without their colour.
  game::CrewMark mark = game::CrewMark::None;

  BeanRenderer() { sortingLayer = 2; }
  void Draw(eng::RenderContext& ctx) override;

 private:
  void DrawMark(eng::RenderContext& ctx, const eng::Affine2D& m, eng::Color body) const;
};

namespace game {
// A colour under a name, for the tables of looks drawn in code.
struct NamedColor {
  const char* name;
  eng::Color color;
};
// The named crewmate colours; unknown names give red.
eng::Color CrewColor(const std::string& name);
eng::Color Darker(eng::Color c, float factor = 0.62f);
}  // namespace game
