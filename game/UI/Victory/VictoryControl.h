#pragma once
// The victory screen: how far the item being unlocked has come, and the
// level's money reward, plain (after a delay, every few uses behind a video)
// or doubled by a completed video. Paying raises the level, flies coins into
// the money counter, counts it up and then moves on to the next scene.
#include <string>

#include "Models/UnlockingItem.h"
#include "Utilities/MoneyCounter.h"
#include "Utilities/UI/ModelView.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace eng {
class Button;
class Image;
class Text;
class Transform;
}  // namespace eng

class VictoryControl : public ModelView<UnlockingItem> {
 public:
  static constexpr const char* kMoneyEffectTemplate = "UI/Money Effect Prefab";
  static constexpr float kCountUpSeconds = 1.5f;

  eng::Ref<eng::Text> money;
  eng::Ref<eng::Button> viewVideoButton;
  eng::Ref<eng::Button> reciveMoneyButton;
  eng::Ref<eng::Image> progressBar;
  eng::Ref<eng::Image> itemUnlocking;
  eng::Ref<eng::GameObject> progress;
  // Shown instead of the progress when the gift screen has just finished the item:
  // the item won, so the screen has no empty middle.
  eng::Ref<eng::GameObject> won;
  eng::Ref<eng::Image> wonItem;
  eng::Ref<eng::Text> wonCaption;
  eng::Ref<eng::Image> fillItem;
  eng::Ref<eng::Text> progressValue;
  eng::Ref<eng::Transform> startRecivePosition;
  eng::Ref<eng::Transform> startViewVideoPosition;
  eng::Ref<eng::Transform> destination;

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void ReciveMoneyButton_OnClick();
  void ViewVideoButton_OnClick();
  // Locks both buttons and flies 20 coins from `start` to `end`.
  void CreateMoneyEffect(eng::Transform* start, eng::Transform* end, int amount);
  // The next level, the bonus mini game, or the first level after the last.
  void LoadNextScene();

  // The scene the rule picks for a raised profile level (counted from 0).
  // Does not touch the profile.
  static std::string NextSceneName(int raisedLevel, int bonusLevelMultiplier);

 protected:
  void ApplyModel(UnlockingItem* model) override;

 private:
  eng::Routine ShowReciveMoneyButton();
  eng::Routine LoadNextSceneCo();
  void PayReward(eng::Transform* start, int amount);
  void LockButtons();

  MoneyCounter moneyCounter_;
};
