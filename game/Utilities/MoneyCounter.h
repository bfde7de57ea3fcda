#pragma once
// A screen's money text that counts up to the player's money whenever it
// changes. The screen owns it and calls Detach when it is destroyed.
#include <functional>

#include "engine/core/ListenerList.h"
#include "engine/scene/Handle.h"

namespace eng {
class Text;
class World;
}  // namespace eng

class MoneyCounter {
 public:
  // Shows the profile's money at once.
  void Fill(eng::World& world, eng::Ref<eng::Text> text);
  // Counts up over `duration` at each change, then calls `onDone`.
  void Attach(float duration, std::function<void()> onDone);
  void Detach();
  int displayed() const { return displayed_; }

 private:
  void Show(int amount);
  eng::World* world_ = nullptr;
  eng::Ref<eng::Text> text_;
  int displayed_ = 0;
  eng::ListenerId listener_;
  // Lives as long as the counter; tweens hold it weakly through this flag.
  std::shared_ptr<MoneyCounter*> self_ = std::make_shared<MoneyCounter*>(this);
};
