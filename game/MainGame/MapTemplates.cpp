/*
 * Builds the task point from two rounded rectangles and registers the function under a name, so
 * that the world can create copies on request. Registration has to come before the first request
 * for that name.
 */
#include "MainGame/MapTemplates.h"

#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

// The same console a level shows at a task point: a dark desk, a glowing screen.
eng::GameObject& TaskPoint(eng::World& w) {
  using eng::Color;
  using eng::ShapeRenderer;
  eng::GameObject& t = w.CreateObject("Task Point");
  auto& desk =
      t.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::RoundedRect, eng::Vec2{0.8f, 0.55f}, Color::Rgb(70, 78, 96));
  desk.sortingLayer = 1;
  desk.cornerRadius = 0.1f;
  desk.outlineWidth = 0.04f;
  desk.outlineColor = Color::Rgb(30, 34, 46);
  eng::GameObject& screen = w.CreateObject("Screen", &t.transform());
  auto& glow = screen.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::RoundedRect, eng::Vec2{0.56f, 0.3f},
                                                  Color::Rgb(90, 230, 200));
  glow.sortingLayer = 1;
  // Both shapes share a sorting layer, so this order is what draws the screen over the desk.
  glow.sortingOrder = 1;
  glow.cornerRadius = 0.06f;
  // Keeps the screen at full brightness in dark surroundings.
  glow.affectedByAmbient = false;
  return t;
}

}  // namespace

void RegisterMapTemplates(eng::World& world) { world.RegisterTemplate("Map/Task Point", TaskPoint); }
