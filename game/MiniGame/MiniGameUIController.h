#pragma once
// The bonus game's screen: time left and fruits slashed while it runs; when
// it ends, a congratulation panel pays 10 money per fruit, or 20 per fruit
// behind a rewarded video, counts the money up and moves on to the next level.
#include <string>

#include "Utilities/MoneyCounter.h"
#include "engine/core/ListenerList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace eng {
class Animator;
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace eng

class MiniGameUIController : public eng::Component {
 public:
  static constexpr const char* kMoneyEffectTemplate = "UI/Money Effect Prefab";
  static constexpr int kMoneyPerFruit = 10;
  static constexpr int kVideoMoneyPerFruit = 20;
  static constexpr float kCountUpSeconds = 1.5f;

  eng::Ref<eng::Text> timeRemaining;
  eng::Ref<eng::Text> numberFruits;
  eng::Ref<eng::Animator> bonusLevel;
  eng::Ref<eng::GameObject> hintMovement;
  eng::Ref<eng::GameObject> mainPanel;
  eng::Ref<eng::GameObject> congratulationPanel;
  eng::Ref<eng::Text> money;
  eng::Ref<eng::Text> numberSlashedFruits;
  eng::Ref<eng::Button> viewVideo;
  eng::Ref<eng::Button> reciveMoney;
  eng::Ref<eng::Transform> startRecivePosition;
  eng::Ref<eng::Transform> startViewVideoPosition;
  eng::Ref<eng::Transform> destination;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ReciveMoney_OnClick();
  void ViewVideo_OnClick();

  // Seconds as the timer shows them: rounded to hundredths (halves to the
  // even neighbour), no trailing zeros: 18, 17.5, 3.25.
  static std::string FormatTime(float seconds);
  // The scene after the bonus game for the profile's (already raised) level.
  static std::string NextSceneName(int level);
  // The money counter's displayed amount.
  int displayedMoney() const { return moneyCounter_.displayed(); }

 private:
  void OnGameStart();
  void OnGameEnd();
  eng::Routine Congratulation();
  eng::Routine Leave();
  void GrantVideoReward();
  void LockButtons();
  void CreateMoneyEffect(eng::Transform* start);

  MoneyCounter moneyCounter_;
  eng::ListenerId startListener_;
  eng::ListenerId endListener_;
  bool rewarded_ = false;  // one reward per game, whatever arrives late
  // What the texts show now, so they are rewritten only on a change.
  long long shownCents_ = -1;
  int shownFruits_ = -1;
};
