/*
 * Holds the builders for small objects a level makes on demand: the action button, the progress
 * bar, the key and the coin. Each builder creates one complete object in the given world and
 * returns it. RegisterLevelTemplates files the functions themselves under names, so code that
 * wants a copy must ask for exactly the same name.
 */
#include "Scenes/LevelTemplates.h"

#include "Level/ProgressBar.h"
#include "MainGame/KeyController.h"
#include "Scenes/CharacterModels.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// Two discs make the look: a white one of 112 and a red one inset by 8, which leaves a white rim.
// Only the outer disc takes touches, so a tap on the face or the icon still reaches the button.
// The pivot of -0.45 lifts the lower edge 0.45 * 112 = 50.4 above the point where it is placed.
eng::GameObject& ActionButton(eng::World& w) {
  eng::GameObject& o = w.CreateObject("Button");
  // Pivot below the rectangle: placed at a character's feet, it floats over its head.
  o.AddComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{0.5f, 0.5f}, eng::Vec2{0.5f, -0.45f}, eng::Vec2{},
                                     eng::Vec2{112, 112});
  auto& ring = o.AddComponent<eng::Image>(eng::Color::Rgb(255, 255, 255));
  ring.shape = eng::Image::Shape::Ellipse;
  auto& button = o.AddComponent<eng::Button>();
  button.targetGraphic = ring;
  eng::GameObject& face = w.CreateObject("Face", &o.transform());
  face.AddComponent<eng::RectTransform>().Stretch(8, 8, 8, 8);
  auto& faceImage = face.AddComponent<eng::Image>(eng::Color::Rgb(200, 30, 45));
  faceImage.shape = eng::Image::Shape::Ellipse;
  faceImage.raycastTarget = false;
  eng::GameObject& icon = w.CreateObject("Icon", &o.transform());
  // An inset of 20 on each side leaves 72 by 72 for the icon, inside the red face of 96.
  icon.AddComponent<eng::RectTransform>().Stretch(20, 20, 20, 20);
  auto& iconImage = icon.AddComponent<eng::Image>(eng::Sprites::Load("UI/Icon/knife"));
  iconImage.preserveAspect = true;
  iconImage.raycastTarget = false;
  return o;
}

// Floats like the action button, but its pivot counts in bar heights: 4.2 * 18 = 75.6 above the
// placed point. Neither image takes touches, so the bar does not block what lies under it.
eng::GameObject& ProgressTemplate(eng::World& w) {
  eng::GameObject& o = w.CreateObject("Progress");
  o.AddComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{0.5f, 0.5f}, eng::Vec2{0.5f, -4.2f}, eng::Vec2{},
                                     eng::Vec2{96, 18});
  auto& back = o.AddComponent<eng::Image>(eng::Color::Rgb(25, 28, 40, 220));
  back.shape = eng::Image::Shape::RoundedRect;
  back.cornerRadius = 8;
  back.raycastTarget = false;
  eng::GameObject& fill = w.CreateObject("Fill", &o.transform());
  fill.AddComponent<eng::RectTransform>().Stretch(3, 3, 3, 3);
  auto& fillImage = fill.AddComponent<eng::Image>(eng::Color::Rgb(90, 230, 110));
  // The Filled type draws only a share of the image, so progress is shown by fillAmount, from 0
  // for empty to 1 for full, and the rectangle keeps its size.
  fillImage.type = eng::Image::Type::Filled;
  fillImage.fillMethod = eng::Image::FillMethod::Horizontal;
  fillImage.fillAmount = 0;
  fillImage.raycastTarget = false;
  o.AddComponent<ProgressBar>().fillImage = fillImage;
  return o;
}

// A world object, not a user interface one, so it has renderers and a collider in place of a
// RectTransform. The sprite's order of 1 puts it over the glow in the same layer.
eng::GameObject& KeyPickup(eng::World& w) {
  eng::GameObject& o = w.CreateObject("key");
  auto& glow = o.AddComponent<eng::ShapeRenderer>(eng::ShapeRenderer::Shape::Ellipse, eng::Vec2{1.1f, 1.1f},
                                                  eng::Color::Rgb(255, 230, 120, 110));
  glow.sortingLayer = 1;
  glow.affectedByAmbient = false;  // it glows, even in the dark
  auto& sprite = o.AddComponent<eng::SpriteRenderer>(eng::Sprites::Load("UI/unlockedKey"), eng::Vec2{0.8f, 0.8f});
  sprite.sortingLayer = 1;
  sprite.sortingOrder = 1;
  sprite.affectedByAmbient = false;
  // Reaches slightly past the sprite, whose half size is 0.4, and as a trigger does not stop
  // whoever walks into it.
  o.AddComponent<eng::SphereCollider>(0.45f).SetIsTrigger(true);
  o.AddComponent<KeyController>();
  return o;
}

eng::GameObject& Coin(eng::World& w) {
  eng::GameObject& o = w.CreateObject("Coin");
  o.AddComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{0.5f, 0.5f}, eng::Vec2{0.5f, 0.5f}, eng::Vec2{},
                                     eng::Vec2{56, 56});
  auto& image = o.AddComponent<eng::Image>(eng::Sprites::Load("UI/Coin"));
  // Lets touches through, so a coin passing over a button does not swallow the tap.
  image.raycastTarget = false;
  return o;
}

}  // namespace

void RegisterLevelTemplates(eng::World& world) {
  world.RegisterTemplate("Button", ActionButton);
  world.RegisterTemplate("Progress", ProgressTemplate);
  world.RegisterTemplate("key", KeyPickup);
  world.RegisterTemplate("UI/Coin", Coin);
  art::RegisterPetTemplates(world);
}

}  // namespace game
