/*
 * Turns the disappearance of the level's key into a short animation on screen. While the key
 * exists, LateUpdate keeps recording where it is drawn; once it is gone, TakeOff makes the last
 * such point the start, stamps the time and shows the images. From then on LateUpdate places the
 * images by the time elapsed, until flightAt_ goes back to -1. hadKey_ is cleared at take-off, so
 * each Start allows one flight.
 */
#include "Art/KeyFlight.h"

#include <algorithm>
#include <cmath>

#include "Config/GameConfig.h"
#include "MainGame/KeyController.h"
#include "Models/PlayerData.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MotionBlend.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game::art {
namespace {

void Show(const eng::Ref<eng::Image>& image, bool on) {
  if (image && image->gameObject().activeSelf() != on) image->gameObject().SetActive(on);
}

// Fast first, then slowing: half the time gives 0.75 of the way.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

double KeyFlight::now() const { return world().time().time; }

void KeyFlight::Start() {
  // The key of the level, made before the first frame if the level has one.
  if (KeyController* k = world().FindObjectOfType<KeyController>()) key_ = eng::Ref<KeyController>(*k);
  // Without this flag a level with no key would look like one whose key was just taken.
  hadKey_ = static_cast<bool>(key_);
  Show(flyingKey, false);
  for (const auto& s : sparkles) Show(s, false);
}

eng::Vec2 KeyFlight::Landing() const {
  const eng::RectTransform* row = keyRow.Get();
  if (!row) return {};
  // The row's first child is the counter's template; the slots follow it.
  const int slot = std::clamp(GameConfig::playerData().numberKeys, 1, 3);
  // With two keys counted the flight ends at child 2, the second slot; a row with too few children
  // gives its own centre.
  if (slot < row->transform().childCount())
    if (const auto* r = row->transform().GetChild(slot)->gameObject().GetComponent<eng::RectTransform>())
      return r->ScreenCenter();
  return row->ScreenCenter();
}

void KeyFlight::TakeOff() {
  from_ = lastSeen_;
  flightAt_ = now();
  Show(flyingKey, true);
  for (const auto& s : sparkles) Show(s, true);
}

void KeyFlight::LateUpdate() {
  if (hadKey_) {
    // A key being destroyed already counts as gone, so its position is no longer read.
    if (const KeyController* k = key_.Get(); k && !k->gameObject().destroying()) {
      if (const eng::Camera* camera = eng::Camera::main(world())) {
        const eng::Vec3 s = camera->WorldToScreenPoint(eng::DrawnPosition(k->transform()));
        lastSeen_ = {s.x, s.y};
      }
    } else {
      hadKey_ = false;  // picked up: only the impostor's touch takes a key away
      TakeOff();
    }
  }
  if (!flying()) return;
  const float t = static_cast<float>(now() - flightAt_);
  const eng::Vec2 to = Landing();
  if (eng::Image* key = flyingKey.Get()) {
    const float k = EaseOut(std::min(1.0f, t / flightSeconds));
    // A little arc up on the way, and a pop that settles to the slot's size.
    const eng::Vec2 p = from_ + (to - from_) * k + eng::Vec2{0, 80.0f * std::sin(k * 3.14159f)};
    key->transform().SetPosition({p.x, p.y, 0});
    // Shrinks from 1.5 at take-off to 1 on arrival.
    const float scale = 1.0f + 0.5f * (1 - k);
    key->transform().SetLocalScale({scale, scale, 1});
  }
  const float s = std::min(1.0f, t / sparkleSeconds);
  for (std::size_t i = 0; i < sparkles.size(); ++i) {
    eng::Image* sparkle = sparkles[i].Get();
    if (!sparkle) continue;
    const float angle = 6.2832f * static_cast<float>(i) / static_cast<float>(sparkles.size());
    const float reach = 20 + 70 * EaseOut(s);
    sparkle->transform().SetPosition({from_.x + reach * std::cos(angle), from_.y + reach * std::sin(angle), 0});
    sparkle->color.a = 1 - s;
    if (s >= 1) Show(sparkles[i], false);
  }
  // Waits for the longer of the two animations, as either duration can be changed.
  if (t >= flightSeconds && s >= 1) {
    flightAt_ = -1;
    Show(flyingKey, false);
  }
}

}  // namespace game::art
