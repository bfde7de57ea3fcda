/*
 * Assembles the old shop as a small world of its own: a sliding camera that carries a large
 * display character, a starfield, and a canvas driven by CharacterSelectControl. The display side
 * is built first, because the control is then handed the HatManager and the CamSlider made there.
 * Hats and choice buttons are kept in matching order, so an index means the same hat in both
 * lists.
 */
#include "Scenes/LegacyShopScene.h"

#include <string>

#include "Level/BeanRenderer.h"
#include "Level/CamSlider.h"
#include "Level/HatManager.h"
#include "Level/ImposterRotator.h"
#include "Level/Player.h"
#include "Level/PlayerDecorator.h"
#include "Scenes/CharacterModels.h"
#include "Scenes/ScreenKit.h"
#include "UI/LegacyShop/CharacterSelectControl.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace game {
namespace {

using eng::GameObject;
using eng::Vec2;
using eng::World;

constexpr int kChoices = 6;          // characters in the row: no hat, then hats 1 to 5
constexpr float kModelScale = 2.4f;  // the display character is shown large

// Needs the camera to exist, since the model becomes its child. The returned HatManager sits on
// the model and lists the children of the hat point.
HatManager& BuildDisplay(World& world, GameObject& camera) {
  // It rides with the camera, so it stays in view while the camera slides.
  GameObject& model = world.CreateObject("DisplayModel", &camera.transform());
  // The camera stands at height 20, so -20 brings the model back to height 0; 0.8 on z puts it a
  // little above the middle of a view that reaches 5 up and 5 down.
  model.transform().SetLocalPosition({0, -20, 0.8f});
  auto& body = model.AddComponent<BeanRenderer>();
  // 0.38 * 2.4 = 0.912. The hats and weapons get the same factor, so change it only through
  // kModelScale or they stop fitting the body.
  body.radius = 0.38f * kModelScale;
  body.color = eng::Color::Rgb(197, 17, 17);
  GameObject& hats = world.CreateObject("Hats", &model.transform());
  GameObject& knife = world.CreateObject("Knife", &model.transform());
  GameObject& gun = world.CreateObject("Gun", &model.transform());
  art::BuildHatModels(world, hats.transform(), kModelScale);
  art::BuildWeaponModels(world, knife.transform(), gun.transform(), kModelScale);
  // The saved suit and weapon; the hat is the old shop's own choice.
  auto& decorator = model.AddComponent<PlayerDecorator>();
  decorator.skin = eng::Ref<eng::Renderer>(body);
  decorator.knife = eng::Ref<eng::Transform>(knife.transform());
  decorator.gun = eng::Ref<eng::Transform>(gun.transform());
  model.AddComponent<Player>();
  model.AddComponent<ImposterRotator>().rotationAxes = {0, 35, 0};
  auto& hatManager = model.AddComponent<HatManager>();
  // Runs after BuildHatModels, which makes the children. They are taken in child order, so entry 0
  // is "no hat".
  for (int i = 0; i < hats.transform().childCount(); ++i)
    hatManager.hats.emplace_back(hats.transform().GetChild(i)->gameObject());
  return hatManager;
}

}  // namespace

void BuildLegacyShopScene(World& world) {
  GameObject& camera = world.CreateObject("Main Camera");
  camera.transform().SetPosition({0, 20, 0});
  auto& cam = camera.AddComponent<eng::Camera>();
  cam.orthographicSize = 5;
  cam.backgroundColor = eng::Color::Rgb(10, 8, 30);
  // Camera and starfield slide together; the stars drift on their own.
  auto& slider = camera.AddComponent<CamSlider>();
  slider.speed = 1;
  // The name is CamSlider's own constant; change it there rather than here.
  GameObject& galaxy = world.CreateObject(CamSlider::kBackgroundName);
  kit::AddParticles(galaxy, kit::kStarfield);
  HatManager& hatManager = BuildDisplay(world, camera);

  eng::Canvas& canvas = eng::ui::CreateCanvas(world, "UI", 10);
  eng::Transform& root = canvas.transform();
  auto& control = root.gameObject().AddComponent<CharacterSelectControl>();
  control.hatManager = eng::Ref<HatManager>(hatManager);
  control.camSlider = eng::Ref<CamSlider>(slider);

  eng::Image& bar = kit::Panel(world, "TopBar", root, kit::kHudPanel, 0);
  kit::Place(bar, kit::kTop, kit::kTop, {}, {720, 130});
  control.backButton = eng::Ref<eng::Button>(
      kit::Button(world, "backButton", bar.transform(), "BACK", kit::kDanger, kit::kLeft, {90, 0}, {150, 84}));
  kit::Label(world, "Title", bar.transform(), "CHARACTERS", 34, kit::kAccent, kit::kCentre, {-20, 0}, {260, 80});
  eng::Image& wallet = kit::Card(world, "Wallet", bar.transform(), kit::kBar, kit::kRight, {-115, 0}, {200, 70}, 35);
  kit::Icon(world, "Coin", wallet.transform(), "UI/Coin", kit::kLeft, {34, 0}, {50, 50});
  eng::Text& coins =
      kit::Label(world, "coinText", wallet.transform(), "0", 36, kit::kGold, eng::TextAnchor::MiddleRight);
  kit::Place(coins, kit::kRight, kit::kRight, {-16, 0}, {130, 60});
  control.coinText = eng::Ref<eng::Text>(coins);

  eng::Image& panel = kit::Card(world, "Panel", root, kit::kPopupPanel, kit::kBottom, {0, 150}, {700, 200});
  // Six choices of 104 take 624 of the 680, which leaves 56 for the five gaps between them. A
  // seventh would need 728 before any gap.
  eng::RectTransform& row = kit::Group(world, "Characters", panel.transform(), kit::kCentre, {}, {680, 160});
  kit::Row(row.gameObject(), 10);
  // Buttons are appended in index order, as the hats were, so button 0 stands for "no hat" and
  // button 3 for hat 3.
  for (int i = 0; i < kChoices; ++i) {
    eng::Button& choice = kit::Button(world, "Character" + std::to_string(i), row.transform(), "", kit::kInk,
                                      kit::kCentre, {}, {104, 136}, kit::kButtonFont, 16);
    // The frame goes on the button's own background image; without such an image the button simply
    // stays plain.
    if (auto* frame = choice.GetComponent<eng::Image>()) frame->sprite = eng::Sprites::Load("UI/frame1");
    // Index 0 has no hat to show and takes the suit picture; i = 3 loads "UI/Shop/Hat3".
    kit::Icon(world, "Picture", choice.transform(), i == 0 ? "UI/Shop/Skin" : "UI/Shop/Hat" + std::to_string(i),
              kit::kCentre, {}, {84, 84});
    control.characterButtons.emplace_back(choice);
  }
}

}  // namespace game
