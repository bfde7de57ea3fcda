#include "Scenes/LossScenes.h"

#include <string>

#include "Art/RewardSprites.h"
#include "Config/GameConfig.h"
#include "Level/BeanRenderer.h"
#include "Level/CrewColors.h"
#include "Level/CrewPalette.h"
#include "Level/EjectSceneManager.h"
#include "Level/PlayerDecorator.h"
#include "Level/ReportSceneManager.h"
#include "Models/PlayerData.h"
#include "Scenes/CharacterModels.h"
#include "Scenes/ScreenKit.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace game {
namespace {

using eng::Color;
using eng::Vec2;

using kit::Place;

// The radius of the impostor drawn in a level, which the hats are sized for.
constexpr float kLevelBeanRadius = 0.38f;

// The two ways back into the level, hidden until the scene's manager shows them.
eng::Button& RetryButton(eng::World& w, const char* name, eng::Transform& parent, const char* label, Color color,
                         Vec2 position) {
  eng::Button& b = kit::Button(w, name, parent, label, color, kit::kBottom, position, {460, 120}, 40, 30);
  b.gameObject().SetActive(false);
  return b;
}

// A starfield and the scene's character drifting through space.
void Space(eng::World& w, Color crewColor, bool ejected) {
  eng::GameObject& cam = w.CreateObject("Main Camera");
  cam.transform().SetPosition({0, 20, 0});
  auto& camera = cam.AddComponent<eng::Camera>();
  camera.orthographicSize = 7;
  camera.backgroundColor = Color::Rgb(6, 8, 22);
  eng::GameObject& stars = w.CreateObject("Stars");
  kit::AddParticles(stars, kit::kStarfield);
  eng::GameObject& bean = w.CreateObject("Crewmate");
  bean.transform().SetPosition({0, 0, 1.5f});
  bean.transform().SetEulerAngles({0, ejected ? 35.0f : 0.0f, 0});
  auto& look = bean.AddComponent<BeanRenderer>();
  look.color = crewColor;
  look.radius = 1.1f;
  if (!ejected) return;
  // The impostor goes out in what it wore: its skin's print and its hat.
  eng::GameObject& hats = w.CreateObject("Hats", &bean.transform());
  art::BuildHatModels(w, hats.transform(), look.radius / kLevelBeanRadius);
  auto& decorator = bean.AddComponent<PlayerDecorator>();
  decorator.skin = look;
  decorator.defaultMaterial = crewColor;
  decorator.hatPoint = hats.transform();
  decorator.ApplyCharacterData();
}

template <class Manager>
Manager& LossUi(eng::World& w, const char* headline, Color headlineColor) {
  // The video mark is drawn with the reward screens' pictures: a loss scene
  // opened first (by the driver) draws it too.
  RegisterRewardSprites();
  eng::Canvas& canvas = eng::ui::CreateCanvas(w, "UI", 10);
  eng::Transform& root = canvas.transform();
  // Which level was lost: the retry plays it again.
  kit::Label(w, "LevelInfo", root, "Level " + std::to_string(GameConfig::playerData().level + 1), 44, kit::kInk,
             kit::kTop, {0, -120}, {600, 70});
  kit::Label(w, "Headline", root, headline, 50, headlineColor, kit::kTop, {0, -260}, {680, 200});
  auto& manager = canvas.gameObject().AddComponent<Manager>();
  manager.retry = RetryButton(w, "Retry", root, "RETRY", kit::kBlue, {0, 200});
  eng::Button& power = RetryButton(w, "PowerRetry", root, "POWER RETRY", kit::kUpgrade, {0, 360});
  // It plays a video first: it carries the mark every video button carries.
  if (auto* label = power.gameObject().GetComponentInChildren<eng::Text>(true))
    kit::Rect(*label).Stretch(100, 10, 0, 0);
  kit::Icon(w, "VideoIcon", power.transform(), "UI/Icon/video", kit::kLeft, {62, 0}, {76, 76});
  manager.powerRetry = power;
  return manager;
}

}  // namespace

void BuildEjectScene(eng::World& world) {
  // The one ejected is the impostor, in the suit it wore.
  Space(world, CrewColors::EquippedSuitColor(), true);
  auto& manager = LossUi<EjectSceneManager>(world, "", kit::kInk);
  manager.imposterEject = world.Find("UI/Headline")->GetComponent<eng::Text>();
  eng::Text& desc =
      eng::ui::CreateText(world, "PowerRetryDesc", manager.transform(),
                          "Power retry: a darker ship and short-sighted crewmates", 28, Color::Rgb(255, 210, 120));
  // Two lines, with room for both and clear of the button under it.
  Place(desc, kit::kBottom, {0, 480}, {640, 80});
  desc.gameObject().SetActive(false);
  manager.powerRetryDesc = desc.gameObject();
}

void BuildReportScene(eng::World& world) {
  // The crewmate who reported: a crew colour, never the impostor's.
  Space(world, CrewLooks({"blue"}, 1, CrewColors::EquippedSuitColor()).front().color, false);
  LossUi<ReportSceneManager>(world, "THE CREW FINISHED\nITS TASKS", Color::Rgb(255, 210, 80));
}

}  // namespace game
