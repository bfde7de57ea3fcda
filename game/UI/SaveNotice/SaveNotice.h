#pragma once
// A strip at the top of the screen that tells the player, once each time it
// happens, that progress cannot be saved right now (a locked, full or
// read-only save). It never takes a touch and fades after a few seconds; the
// game plays on underneath. It lives on an object kept across scene loads.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

class SaveNotice : public eng::Component {
 public:
  static constexpr const char* kMessage = "Progress cannot be saved right now";
  static constexpr float kShowSeconds = 5.0f;

  // Builds the strip under its own canvas ("SaveNoticeCanvas/SaveNotice").
  static SaveNotice& Create(eng::World& world);

  void Update() override;

 private:
  eng::Ref<eng::GameObject> strip_;
  int shownEpisodes_ = 0;
  float left_ = 0;
};
