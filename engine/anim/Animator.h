#pragma once
// Plays an animator controller on its scene object: keeps the parameter
// values, the current state and its progress, takes transitions and calls
// animation events (named operations of the object's components, through
// GameObject::SendMessage), each once per pass of its state.
//
// The AnimatorSystem drives every enabled animator once per frame; the
// renderer reads currentStateName() and normalizedTime() to draw the pose
// (a walk bob, a stab, a door sliding). Disabling the animator, or its object,
// rewinds it: when enabled again it starts over in the default state with the
// parameters at their defaults.
//
// Each frame: first one transition whose conditions hold (any-state
// transitions before those of the current state; triggers it tests are
// consumed), then the state's time runs on, firing events and taking
// exit-time transitions at the moments they fall due within the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace eng {

class AnimatorSystem;

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Starts the controller in its default state, parameters at their defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Parameters by name. A name the controller lacks, or of another type, is
  // logged once per animator and otherwise ignored (getters give 0 / false).
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // A trigger stays set until a transition that tests it is taken.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Multiplies the time of every state; 0 freezes the animator.
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }

  // Jumps to a state at once, at the given normalised time; events before that
  // time do not fire. An unknown state is logged and ignored.
  void Play(std::string_view state, float normalizedTime = 0);

  // Empty when there is no controller or it has no states.
  const std::string& currentStateName() const;
  int currentState() const { return state_; }
  bool IsInState(std::string_view state) const { return currentStateName() == state && state_ >= 0; }
  // Progress through the current pass, 0..1; a finished non-looping state reads 1.
  float normalizedTime() const;
  // Passes since the state was entered: 2.25 is a quarter into the third loop.
  float stateNormalizedTime() const { return static_cast<float>(norm_); }
  // Bumped whenever a state is entered, so a reader can tell a restart.
  std::uint64_t stateSerial() const { return generation_; }

  // Runs the animator for `dt` seconds (the AnimatorSystem calls it).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;

  int Param(std::string_view name, AnimParamType type) const;
  [[gnu::noinline]] int ParamMiss(std::string_view name, AnimParamType type) const;
  void Store(int parameter, float value);
  void Warn(std::string_view name, const char* what) const;
  void Reset();
  void Enter(int state, float offset);
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  void Take(const AnimatorController::Transition& t);
  bool TakeConditionTransition(const AnimatorController& c);
  // Fires the events of this pass that are due; false when one of them
  // changed the state, the controller or the animator's enabled state.
  bool FireDueEvents(const AnimatorController& c);
  double NextEventMark(const AnimState& s) const;
  double ExitMark(const AnimState& s, float exitTime) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;
  int state_ = -1;
  double norm_ = 0;          // normalised time since entering the state
  std::int64_t pass_ = 0;    // loops completed in this state
  std::uint64_t fired_ = 0;  // events fired in the current pass, one bit each
  std::uint64_t generation_ = 0;
  float speed_ = 1;
  bool rewindOnEnable_ = false;
  // No condition transition held at the last look, and neither a parameter
  // nor the state has changed since: the look can be skipped.
  bool settled_ = false;
  AnimatorSystem* system_ = nullptr;
  mutable std::vector<std::string> warned_;
};

}  // namespace eng
