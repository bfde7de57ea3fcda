#pragma once
// What the eject and report scenes share: the loss is counted, the retry
// button appears after a delay and the video-paid power retry after enough
// losses in a row. Both retries start the level that was lost.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace eng {
class Button;
}

class LossSceneManager : public eng::Component {
 public:
  eng::Ref<eng::Button> powerRetry;
  eng::Ref<eng::Button> retry;

  void OnEnable() override;
  void Start() override;
  void Retry_OnClick();
  void PowerRetry_OnClick();

 protected:
  // Hooks where the eject scene adds its headline, caption and events.
  virtual void OnPowerRetryShown() {}
  virtual void OnRetryPressed() {}
  virtual void OnPowerRetryPressed() {}
  virtual void AfterStart() {}

 private:
  eng::Routine ShowRetryButton();
  void LoadLostLevel();
};
