/*
 * Keeps a money label in step with the profile: Fill supplies the world, label and starting
 * number, and Attach makes each later change start a number tween. A change that comes before Fill
 * starts nothing, and onDone is not called.
 */
#include "Utilities/MoneyCounter.h"

#include <cmath>
#include <memory>

#include "Config/GameConfig.h"
#include "Models/PlayerData.h"
#include "Utilities/FluxaExt.h"
#include "Utilities/MoneyExtension.h"
#include "engine/ui/Text.h"

void MoneyCounter::Show(int amount) {
  displayed_ = amount;
  if (text_) text_->text = MoneyExtension::FormatMoney(amount);
}

void MoneyCounter::Fill(eng::World& world, eng::Ref<eng::Text> text) {
  world_ = &world;
  text_ = std::move(text);
  Show(GameConfig::playerData().money);
}

void MoneyCounter::Attach(float duration, std::function<void()> onDone) {
  // Attaching again replaces the old listener, so one change never starts two counts.
  Detach();
  std::weak_ptr<MoneyCounter*> weak = self_;
  listener_ = GameConfig::playerData().moneyChangedEvent.Add([weak, duration, onDone](PlayerData&, int money) {
    auto self = weak.lock();
    if (!self || !(*self)->world_) return;
    MoneyCounter& counter = **self;
    // Show updates displayed_ at each step, so a change during a count starts from the number on
    // screen. onDone is not tied to the counter's lifetime and must guard what it captures.
    FluxaExt::TweenNumber(
        *counter.world_, static_cast<float>(counter.displayed_), static_cast<float>(money), duration,
        eng::Ease::InOutQuad,
        [weak](float v) {
          if (auto s = weak.lock()) (*s)->Show(static_cast<int>(std::lround(v)));
        },
        onDone);
  });
}

void MoneyCounter::Detach() {
  GameConfig::playerData().moneyChangedEvent.Remove(listener_);
  listener_ = {};
}
