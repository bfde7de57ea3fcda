/*
 * Runs two independent countdowns, one for the note's box and one for the shake; Say starts them
 * and Update runs them down.
 */
#include "UI/TapNote.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void TapNote::Start() {
  // Say may have run before Start, and its box must then stay up.
  if (shownLeft_ <= 0 && box) box->SetActive(false);
}

void TapNote::Say(const std::string& message, eng::RectTransform* tapped) {
  if (text) text->text = message;
  if (box) box->SetActive(true);
  shownLeft_ = kShownSeconds;
  // A second tap during a shake starts it again from where the control rests.
  StopShake();
  if (tapped) {
    shaken_ = eng::Ref<eng::RectTransform>(*tapped);
    shakenFrom_ = tapped->anchoredPosition();
    shakeLeft_ = kShakeSeconds;
  }
}

void TapNote::StopShake() {
  if (shaken_) shaken_->SetAnchoredPosition(shakenFrom_);
  shaken_ = nullptr;
  shakeLeft_ = 0;
}

void TapNote::Update() {
  const float dt = world().time().unscaledDeltaTime;
  if (shakeLeft_ > 0) {
    shakeLeft_ -= dt;
    // StopShake puts the control back exactly where it rested, since the last frame's offset need
    // not be zero.
    if (shakeLeft_ <= 0 || !shaken_) {
      StopShake();
    } else {
      // Three swings that die away.
      const float done = 1 - shakeLeft_ / kShakeSeconds;
      // Three full sine periods under a shrinking width: with 0.225 of 0.3 seconds left, done is
      // 0.25 and dx is 9 * 0.75 * -1 = -6.75.
      const float dx = kShakePixels * (1 - done) * std::sin(done * 6 * 3.14159265f);
      shaken_->SetAnchoredPosition({shakenFrom_.x + dx, shakenFrom_.y});
    }
  }
  if (shownLeft_ > 0) {
    shownLeft_ -= dt;
    if (shownLeft_ <= 0 && box) box->SetActive(false);
  }
}
