#pragma once
// The key counter: one icon per key slot, lit for each key the profile holds.
#include <vector>

#include "engine/core/ListenerList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class PlayerData;

class KeysControl : public eng::Component {
 public:
  int numberKeys = 3;

  void Start() override;
  void OnDestroy() override;
  void ShowKeys(int count);

 private:
  eng::Sprite unlockedKeySprite;
  eng::Sprite lockedKeySprite;
  std::vector<eng::Ref<eng::GameObject>> keys;
  eng::ListenerId listener_;
};
