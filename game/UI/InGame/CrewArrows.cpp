#include "UI/InGame/CrewArrows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Art/BeanRenderer.h"
#include "Level/Framing.h"
#include "Level/NpcController.h"
#include "Scenes/ScreenKit.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void CrewArrows::Start() {
  // One arrow per crewmate, made once: the per-frame pass only moves them.
  for (int k = 0; k < kDirections; ++k)
    sprites_[static_cast<std::size_t>(k)] = eng::Sprites::Load("UI/Icon/arrow" + std::to_string(k));
  int i = 0;
  for (NpcController* npc : world().FindObjectsOfType<NpcController>()) {
    eng::Image& arrow = kit::Icon(world(), "CrewArrow" + std::to_string(i++), transform(), "UI/Icon/arrow0",
                                  kit::kBottomLeft, {}, {kArrowSize, kArrowSize});
    if (const auto* bean = npc->GetComponent<BeanRenderer>()) arrow.color = bean->color;
    arrow.raycastTarget = false;
    arrow.gameObject().SetActive(false);
    pointers_.push_back({eng::Ref<NpcController>(*npc), eng::Ref<eng::Image>(arrow)});
  }
}

void CrewArrows::LateUpdate() {
  const eng::Camera* cam = eng::Camera::main(world());
  const eng::Rect safe = game::framing::SafeArea();
  const eng::Vec2 centre = safe.center();
  const float hx = 0.5f * safe.width - kInset, hy = 0.5f * safe.height - kInset;
  for (Pointer& p : pointers_) {
    if (!p.arrow) continue;
    eng::GameObject& arrow = p.arrow->gameObject();
    if (!cam || !p.crewmate || p.crewmate->isDead || !p.crewmate->gameObject().activeInHierarchy()) {
      arrow.SetActive(false);
      continue;
    }
    const eng::Vec3 s = cam->WorldToScreenPoint(p.crewmate->transform().position());
    const eng::Vec2 d{s.x - centre.x, s.y - centre.y};
    if (std::fabs(d.x) <= 0.5f * safe.width && std::fabs(d.y) <= 0.5f * safe.height) {
      arrow.SetActive(false);
      continue;
    }
    // Along the line from the safe area's middle to the crewmate, up to the inset edge.
    const float t = std::min(std::fabs(d.x) > 1e-3f ? hx / std::fabs(d.x) : 1e9f,
                             std::fabs(d.y) > 1e-3f ? hy / std::fabs(d.y) : 1e9f);
    const eng::Vec2 at{centre.x + d.x * t, centre.y + d.y * t};
    kit::Rect(*p.arrow).SetAnchoredPosition(at);
    // The nearest of the sixteen drawn directions.
    const float turns = std::atan2(d.y, d.x) / 6.2831853f;
    const int k = (static_cast<int>(std::lround(turns * kDirections)) + kDirections) % kDirections;
    if (p.direction != k) {
      p.arrow->sprite = sprites_[static_cast<std::size_t>(k)];
      p.direction = k;
    }
    arrow.SetActive(true);
  }
}

int CrewArrows::shownCount() const {
  return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) {
    return p.arrow && p.arrow->gameObject().activeSelf();
  }));
}
