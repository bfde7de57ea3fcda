/*
 * Shows the player's keys as a row of icons, unlocked for those held and locked for the rest.
 * Start clones the icons from a template, draws the profile's current count and then subscribes to
 * its change event, which redraws through ShowKeys. OnDestroy ends the subscription.
 */
#include "UI/InGame/KeysControl.h"

#include "Config/GameConfig.h"
#include "Models/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
// The icon template is the object's first child; clones copy its look.
eng::GameObject& CloneIcon(eng::World& world, eng::GameObject& icon, eng::Transform& parent) {
  eng::GameObject& copy = world.CreateObject(icon.name(), &parent);
  if (const auto* rect = icon.GetComponent<eng::RectTransform>())
    copy.AddComponent<eng::RectTransform>(rect->anchorMin(), rect->anchorMax(), rect->pivot(), rect->anchoredPosition(),
                                          rect->sizeDelta());
  // The picture may sit on a child of the template, even an inactive one; the clone carries it
  // directly on its own object.
  const auto* image = icon.GetComponentInChildren<eng::Image>(true);
  auto& img = copy.AddComponent<eng::Image>(image ? image->sprite : eng::Sprite{}, image ? image->color : eng::Color{});
  img.preserveAspect = true;
  img.raycastTarget = false;
  return copy;
}
}  // namespace

void KeysControl::Start() {
  unlockedKeySprite = eng::Sprites::Load("UI/unlockedKey");
  lockedKeySprite = eng::Sprites::Load("UI/lockedKey");
  eng::Transform* templ = transform().GetChild(0);
  if (!templ) {
    eng::Log::Error("null key prefab");
  } else {
    for (int i = 0; i < numberKeys; ++i) keys.emplace_back(CloneIcon(world(), templ->gameObject(), transform()));
    // Hidden only after cloning, so the template does not show as one icon too many.
    templ->gameObject().SetActive(false);
  }
  PlayerData& profile = GameConfig::playerData();
  // The event reports changes only, so the starting count is drawn here, after the sprites and
  // icons exist.
  ShowKeys(profile.numberKeys);
  eng::Ref<KeysControl> self(*this);
  listener_ = profile.keysNumberChangedEvent.Add([self](PlayerData&, int count) {
    if (self) self->ShowKeys(count);
  });
}

void KeysControl::OnDestroy() { GameConfig::playerData().keysNumberChangedEvent.Remove(listener_); }

void KeysControl::ShowKeys(int count) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!keys[i]) continue;
    // With three icons and a count of 2, indexes 0 and 1 are unlocked and 2 is locked. A count
    // above the number of icons simply unlocks them all.
    if (auto* image = keys[i]->GetComponentInChildren<eng::Image>(true))
      image->sprite = static_cast<int>(i) < count ? unlockedKeySprite : lockedKeySprite;
  }
}
