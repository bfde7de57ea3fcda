#include "Level/OverlayFactory.h"

#include <string>

#include "Level/PlayerCanvasManager.h"
#include "Level/ProgressBar.h"
#include "Utilities/UI/ScreenTheme.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
// Each kind of action wears its own colour under its own icon, so a press
// never lands on the wrong one by habit.
eng::Color ActionColor(std::string_view icon) {
  if (icon == "knife" || icon == "gun") return kit::kKillAction;
  if (icon == "clear") return kit::kCleanAction;
  if (icon == "vent") return kit::kVentAction;
  if (icon == "open door" || icon == "closed door") return kit::kDoorAction;
  if (icon == "scare") return kit::kScareAction;
  return kit::kKillAction;
}

eng::Transform* CanvasTransform() {
  return PlayerCanvasManager::instance ? &PlayerCanvasManager::instance->transform() : nullptr;
}
}  // namespace

eng::Ref<eng::Button> CreateOverlayButton(eng::World& world, std::string_view icon) {
  const eng::Sprite sprite = eng::Sprites::Load("UI/Icon/" + std::string(icon));
  eng::Ref<eng::GameObject> clone = world.Instantiate("Button", CanvasTransform());
  if (!clone) return {};
  if (sprite) {
    // The icon sits on the template's child image when there is one.
    eng::Image* image = nullptr;
    if (eng::Transform* iconChild = clone->transform().Find("Icon"))
      image = iconChild->gameObject().GetComponent<eng::Image>();
    if (!image) image = clone->GetComponent<eng::Image>();
    if (image) image->sprite = sprite;
  }
  if (eng::Transform* face = clone->transform().Find("Face"))
    if (auto* image = face->gameObject().GetComponent<eng::Image>()) image->color = ActionColor(icon);
  clone->SetActive(false);
  return eng::Ref<eng::Button>(clone->GetComponent<eng::Button>());
}

eng::Ref<ProgressBar> CreateOverlayProgressBar(eng::World& world) {
  eng::Ref<eng::GameObject> clone = world.Instantiate("Progress", CanvasTransform());
  if (!clone) return {};
  clone->SetActive(false);
  return eng::Ref<ProgressBar>(clone->GetComponent<ProgressBar>());
}

}  // namespace game
