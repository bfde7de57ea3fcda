#include "Autoplay/KeyFetch.h"

#include <algorithm>

#include "Autoplay/CrewForecast.h"
#include "Autoplay/Polyline.h"
#include "Autoplay/Walker.h"
#include "Level/GameManager.h"
#include "Level/PlayerController.h"
#include "MainGame/KeyController.h"
#include "engine/scene/World.h"

namespace game::autoplay {
namespace {

// A key is worth the walk while the crew needs this much more than the walk
// there and back and the hunt's last-moment margin; the walks to it end this
// long after the first began (the widest ship is crossed in about 15 s).
constexpr float kSpareSeconds = 10.0f;
constexpr double kFetchSeconds = 25;

}  // namespace

void KeyFetch::Reset() {
  keys_.clear();
  seen_ = wanted_ = false;
  giveUpAt_ = -1;
}

void KeyFetch::Observe(eng::World& world) {
  const GameManager* gm = GameManager::instance.Get();
  if (seen_ || !gm || gm->currentState != GameManager::GameState::play) return;
  seen_ = true;
  for (KeyController* key : world.FindObjectsOfType<KeyController>())
    if (key->gameObject().activeInHierarchy() && !key->gameObject().destroying()) keys_.emplace_back(*key);
}

int KeyFetch::picked() const {
  return static_cast<int>(std::count_if(keys_.begin(), keys_.end(), [](const auto& k) { return !k; }));
}

KeyController* KeyFetch::Next() const {
  for (const eng::Ref<KeyController>& key : keys_)
    if (key) return key.Get();
  return nullptr;
}

void KeyFetch::Decide(eng::World& world, Walker& legs, CrewForecast& crew, const PlayerController& me, bool urgent,
                      double now) {
  wanted_ = false;
  if (urgent || (giveUpAt_ >= 0 && now > giveUpAt_)) return;
  const KeyController* key = Next();
  // Only a key that a walk leads to: behind a vent it stays where it is.
  if (!key || !legs.Reachable(world, me.transform().position(), key->transform().position())) return;
  const float speed = me.speed > 0.1f ? me.speed : 1.0f;
  const float walk = PolylineLength(legs.lastPlan()) / speed;
  wanted_ = crew.RemainingCrewTime(world) > CrewForecast::kUrgentSeconds + 2 * walk + kSpareSeconds;
}

bool KeyFetch::Step(eng::World& world, Walker& legs, double now) {
  const KeyController* key = Next();
  if (!key) return false;
  if (giveUpAt_ < 0) giveUpAt_ = now + kFetchSeconds;
  if (now > giveUpAt_) return false;
  legs.WalkTo(world, key->transform().position(), 0.1f);
  return true;
}

}  // namespace game::autoplay
