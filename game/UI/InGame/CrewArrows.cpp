#include "UI/InGame/CrewArrows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Config/GameConfig.h"
#include "Level/BeanRenderer.h"
#include "Level/Framing.h"
#include "Level/NpcController.h"
#include "MainGame/KeyController.h"
#include "Models/PlayerData.h"
#include "UI/InGame/ArrowDirection.h"
#include "Utilities/UI/ScreenWidgets.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

const char* Prefix(CrewArrows::Kind kind) {
  switch (kind) {
    case CrewArrows::Kind::Crewmate: return "CrewArrow ";
    case CrewArrows::Kind::Body: return "BodyArrow ";
    case CrewArrows::Kind::Key: return "KeyArrow ";
  }
  return "Arrow ";
}

}  // namespace

void CrewArrows::Start() {
  // One arrow per crewmate and one per body, made once: the per-frame pass
  // only moves them. Keys are laid out by the level's own start, so they are
  // looked for on the first pass.
  for (int k = 0; k < kDirections; ++k)
    sprites_[static_cast<std::size_t>(k)] = eng::Sprites::Load("UI/Icon/edgeArrow" + std::to_string(k));
  for (NpcController* npc : world().FindObjectsOfType<NpcController>()) {
    Add(Kind::Crewmate, npc, npc->gameObject());
    if (npc->dead) Add(Kind::Body, npc, *npc->dead);
  }
}

void CrewArrows::Add(Kind kind, NpcController* crewmate, eng::GameObject& target) {
  eng::Image& arrow = kit::Icon(world(), Prefix(kind) + target.name(), transform(), "UI/Icon/edgeArrow0",
                                kit::kBottomLeft, {}, {kArrowSize, kArrowSize});
  arrow.raycastTarget = false;
  // Painted at this size: a plain copy at whole pixels.
  arrow.copyWhenUpright = true;
  Pointer p;
  p.kind = kind;
  p.crewmate = crewmate ? eng::Ref<NpcController>(*crewmate) : nullptr;
  p.target = eng::Ref<eng::GameObject>(target);
  p.arrow = eng::Ref<eng::Image>(arrow);
  // A body's arrow carries the mop only once bodies can be cleaned.
  const bool badged = kind == Kind::Key || (kind == Kind::Body && GameConfig::playerData().unlockedSkillClear);
  if (badged) {
    eng::Image& badge =
        kit::Icon(world(), "Badge", arrow.transform(), kind == Kind::Key ? "UI/unlockedKey" : "UI/Icon/clear",
                  kit::kCentre, {}, {kBadgeSize, kBadgeSize});
    badge.raycastTarget = false;
    p.badge = eng::Ref<eng::Image>(badge);
  }
  if (kind == Kind::Key) arrow.color = kit::kGold;
  arrow.gameObject().SetActive(false);
  pointers_.push_back(p);
}

bool CrewArrows::Wanted(const Pointer& p) {
  const eng::GameObject* target = p.target.Get();
  if (!target || target->destroying()) return false;
  switch (p.kind) {
    case Kind::Crewmate: {
      const NpcController* crewmate = p.crewmate.Get();
      return crewmate && !crewmate->isDead && target->activeInHierarchy();
    }
    case Kind::Body: {
      const NpcController* crewmate = p.crewmate.Get();
      return crewmate && crewmate->isDead && !crewmate->isCleaned && target->activeInHierarchy();
    }
    case Kind::Key: return target->activeInHierarchy();
  }
  return false;
}

void CrewArrows::LateUpdate() {
  if (!keysFound_) {
    keysFound_ = true;
    for (KeyController* key : world().FindObjectsOfType<KeyController>()) Add(Kind::Key, nullptr, key->gameObject());
  }
  const eng::Camera* cam = eng::Camera::main(world());
  const eng::Rect safe = game::framing::SafeArea();
  const eng::Vec2 centre = safe.center();
  for (Pointer& p : pointers_) {
    if (!p.arrow) continue;
    eng::GameObject& arrow = p.arrow->gameObject();
    if (!cam || !Wanted(p)) {
      arrow.SetActive(false);
      continue;
    }
    const eng::Vec3 s = cam->WorldToScreenPoint(eng::DrawnPosition(p.target->transform()));
    if (std::fabs(s.x - centre.x) <= 0.5f * safe.width && std::fabs(s.y - centre.y) <= 0.5f * safe.height) {
      arrow.SetActive(false);
      continue;
    }
    // The suit's colour as it is now: the crew is repainted when the impostor changes suits.
    if (p.kind != Kind::Key)
      if (const auto* bean = p.crewmate->GetComponent<BeanRenderer>())
        p.arrow->color = p.kind == Kind::Body ? game::Darker(bean->color, 0.75f) : bean->color;
    Place(p, s);
    arrow.SetActive(true);
  }
}

void CrewArrows::Place(Pointer& p, const eng::Vec3& s) {
  // The safe area is fixed, so the arrow's place and direction follow from
  // the target's screen point alone.
  const eng::Vec2 at{s.x, s.y};
  if (p.placed && at == p.placedFor) return;
  p.placed = true;
  p.placedFor = at;
  const eng::Rect safe = game::framing::SafeArea();
  const eng::Vec2 centre = safe.center();
  const float hx = 0.5f * safe.width - kInset, hy = 0.5f * safe.height - kInset;
  const eng::Vec2 d{s.x - centre.x, s.y - centre.y};
  // Along the line from the safe area's middle to the target, up to the inset edge.
  const float t = std::min(std::fabs(d.x) > 1e-3f ? hx / std::fabs(d.x) : 1e9f,
                           std::fabs(d.y) > 1e-3f ? hy / std::fabs(d.y) : 1e9f);
  p.arrow->rectTransform()->SetAnchoredPosition({centre.x + d.x * t, centre.y + d.y * t});
  if (p.badge) {
    // Behind the arrow, toward the middle of the screen: the arrow's tip stays clear.
    const float len = std::max(1e-3f, std::hypot(d.x, d.y));
    p.badge->rectTransform()->SetAnchoredPosition({-d.x / len * kBadgeBehind, -d.y / len * kBadgeBehind});
  }
  // The nearest of the sixteen drawn directions.
  const int k = game::arrows::SurelyIn(d, p.direction) ? p.direction : game::arrows::Nearest(d);
  if (p.direction != k) {
    p.arrow->sprite = sprites_[static_cast<std::size_t>(k)];
    p.direction = k;
  }
}

int CrewArrows::shownCount(Kind kind) const {
  return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(), [kind](const Pointer& p) {
    return p.kind == kind && p.arrow && p.arrow->gameObject().activeSelf();
  }));
}
