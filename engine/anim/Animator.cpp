#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// Normalised times are sums of float steps; marks this close count as reached.
constexpr double kSlack = 1e-6;
// Stops (events, loop ends, transitions) handled within one frame at most;
// beyond that the rest of the frame's time is skipped over.
constexpr int kMaxStopsPerFrame = 256;

const std::string kNoState;

const char* TypeName(AnimParamType t) {
  switch (t) {
    case AnimParamType::Float: return "float";
    case AnimParamType::Bool: return "bool";
    case AnimParamType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Reset();
}

void Animator::Reset() {
  values_.clear();
  state_ = -1;
  norm_ = 0;
  pass_ = 0;
  fired_ = 0;
  settled_ = false;
  if (!controller_) return;
  for (const AnimParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
  if (controller_->defaultState() >= 0) Enter(controller_->defaultState(), 0);
}

void Animator::OnEnable() {
  if (rewindOnEnable_) Reset();
  rewindOnEnable_ = false;
  if (auto* system = world().GetSystem<AnimatorSystem>()) {
    system_ = system;
    system->Add(*this);
  } else {
    Log::Warning("Animator on " + name() + " has no AnimatorSystem in its world; it will not play");
  }
}

void Animator::OnDisable() {
  if (system_) system_->Remove(*this);
  system_ = nullptr;
  rewindOnEnable_ = true;
}

// --- parameters ------------------------------------------------------------------

void Animator::Warn(std::string_view name, const char* what) const {
  for (const auto& w : warned_)
    if (w == name) return;
  warned_.emplace_back(name);
  Log::Warning("Animator on " + this->name() + ": '" + std::string(name) + "' " + what);
}

int Animator::Param(std::string_view name, AnimParamType type) const {
  // Asked by name several times a frame: the miss and its warning apart.
  if (controller_) {
    const int i = controller_->FindParameter(name);
    if (i >= 0 && controller_->parameters()[static_cast<std::size_t>(i)].type == type) return i;
  }
  return ParamMiss(name, type);
}

int Animator::ParamMiss(std::string_view name, AnimParamType type) const {
  if (!controller_) {
    Warn(name, "cannot be set: the animator has no controller");
    return -1;
  }
  const int i = controller_->FindParameter(name);
  if (i < 0) {
    Warn(name, "is not a parameter of its controller");
    return -1;
  }
  const AnimParamType actual = controller_->parameters()[static_cast<std::size_t>(i)].type;
  Warn(name, (std::string("is a ") + TypeName(actual) + ", not a " + TypeName(type)).c_str());
  return -1;
}

void Animator::Store(int i, float value) {
  float& slot = values_[static_cast<std::size_t>(i)];
  // A NaN never equals itself, so storing one always counts as a change.
  if (slot == value) return;
  slot = value;
  settled_ = false;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, AnimParamType::Float); i >= 0) Store(i, value);
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, AnimParamType::Float);
  return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, AnimParamType::Bool); i >= 0) Store(i, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Param(name, AnimParamType::Bool);
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}
void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, AnimParamType::Trigger); i >= 0) Store(i, 1);
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, AnimParamType::Trigger); i >= 0) Store(i, 0);
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = Param(name, AnimParamType::Trigger);
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}
bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

// --- states ------------------------------------------------------------------------

const std::string& Animator::currentStateName() const {
  if (!controller_ || state_ < 0) return kNoState;
  return controller_->states()[static_cast<std::size_t>(state_)].name;
}

float Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  const AnimState& s = controller_->states()[static_cast<std::size_t>(state_)];
  if (s.loop) return static_cast<float>(std::clamp(norm_ - static_cast<double>(pass_), 0.0, 1.0));
  return static_cast<float>(std::min(norm_, 1.0));
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const int i = controller_ ? controller_->FindState(state) : -1;
  if (i < 0) {
    Log::Warning("Animator on " + name() + " has no state '" + std::string(state) + "' to play");
    return;
  }
  Enter(i, std::clamp(normalizedTime, 0.0f, 1.0f));
}

void Animator::Enter(int state, float offset) {
  state_ = state;
  norm_ = offset;
  pass_ = 0;
  fired_ = 0;
  settled_ = false;
  ++generation_;
  // Events before the starting point belong to a pass that was skipped.
  const auto& events = controller_->states()[static_cast<std::size_t>(state)].events;
  for (std::size_t e = 0; e < events.size(); ++e)
    if (events[e].time < offset - kSlack) fired_ |= std::uint64_t{1} << e;
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
  for (const auto& c : t.conditions) {
    const float v = values_[static_cast<std::size_t>(c.parameter)];
    switch (c.mode) {
      case AnimConditionMode::If:
        if (v == 0) return false;
        break;
      case AnimConditionMode::IfNot:
        if (v != 0) return false;
        break;
      case AnimConditionMode::Greater:
        if (!(v > c.threshold)) return false;
        break;
      case AnimConditionMode::Less:
        if (!(v < c.threshold)) return false;
        break;
    }
  }
  return true;
}

void Animator::Take(const AnimatorController::Transition& t) {
  for (const auto& c : t.conditions)
    if (controller_->parameters()[static_cast<std::size_t>(c.parameter)].type == AnimParamType::Trigger)
      values_[static_cast<std::size_t>(c.parameter)] = 0;
  Enter(t.to, t.offset);
}

bool Animator::TakeConditionTransition(const AnimatorController& c) {
  for (int index : c.AnyStateTransitions()) {
    const auto& t = c.transitions()[static_cast<std::size_t>(index)];
    if (t.to == state_ && !t.canTransitionToSelf) continue;
    if (ConditionsHold(t)) {
      Take(t);
      return true;
    }
  }
  // Exit-time transitions are taken when the state's time reaches them.
  for (int index : c.ConditionTransitionsFrom(state_)) {
    const auto& t = c.transitions()[static_cast<std::size_t>(index)];
    if (ConditionsHold(t)) {
      Take(t);
      return true;
    }
  }
  // Nothing to take until a parameter changes or another state is entered.
  settled_ = true;
  return false;
}

double Animator::NextEventMark(const AnimState& s) const {
  for (std::size_t e = 0; e < s.events.size(); ++e)
    if (!(fired_ & (std::uint64_t{1} << e))) return static_cast<double>(pass_) + s.events[e].time;
  return kNever;
}

double Animator::ExitMark(const AnimState& s, float exitTime) const {
  if (s.loop && exitTime < 1) {
    // Comes round once in every pass.
    double mark = static_cast<double>(pass_) + exitTime;
    if (mark < norm_ - kSlack) mark += 1;
    return mark;
  }
  // Once reached it stays open: the state holds its last pose.
  return std::max<double>(exitTime, norm_);
}

bool Animator::FireDueEvents(const AnimatorController& c) {
  const AnimState& s = c.states()[static_cast<std::size_t>(state_)];
  const double inPass = norm_ - static_cast<double>(pass_);
  const std::uint64_t serial = generation_;
  for (std::size_t e = 0; e < s.events.size(); ++e) {
    const std::uint64_t bit = std::uint64_t{1} << e;
    if ((fired_ & bit) || s.events[e].time > inPass + kSlack) continue;
    fired_ |= bit;
    const std::string& function = s.events[e].function;
    if (!gameObject().SendMessage(function)) Warn(function, "(an animation event) has no receiver");
    // The receiver may have played another state, swapped the controller or
    // switched this animator off: the rest of this frame's run is void.
    if (generation_ != serial || controller_.get() != &c || !isActiveAndEnabled()) return false;
  }
  return true;
}

void Animator::Advance(float dt) {
  if (!controller_ || state_ < 0) return;
  // Only an event's receiver can replace the controller: it is held from the
  // first event on, so that its states outlive the run.
  std::shared_ptr<const AnimatorController> keep;
  const AnimatorController& c = *controller_;
  auto fireDue = [&] {
    if (c.states()[static_cast<std::size_t>(state_)].events.empty()) return true;
    if (!keep) keep = controller_;
    return FireDueEvents(c);
  };
  if (!settled_) TakeConditionTransition(c);
  double remaining = std::max(0.0f, dt) * static_cast<double>(speed_);

  for (int stops = 0; stops < kMaxStopsPerFrame; ++stops) {
    if (!fireDue()) return;
    const AnimState& s = c.states()[static_cast<std::size_t>(state_)];

    if (s.loop && s.duration > 0 && s.speed > 0 && s.events.empty() && c.ExitTransitionsFrom(state_).empty()) {
      // An idle loop (a door at rest, a crewmate standing): nothing falls due
      // but the ends of its passes. The same steps as below without them.
      const double rate = static_cast<double>(s.speed) / s.duration;
      const double target = norm_ + remaining * rate;
      const double passEnd = static_cast<double>(pass_ + 1);
      const double stop = std::max(std::min(target, passEnd), norm_);
      remaining = std::max(0.0, remaining - (stop - norm_) / rate);
      norm_ = stop;
      if (norm_ >= passEnd - kSlack) {
        norm_ = passEnd;
        ++pass_;
        fired_ = 0;
        continue;
      }
      if (norm_ >= target - kSlack) return;
      continue;
    }

    // The earliest exit-time transition that opens before `limit`.
    auto exitBefore = [&](double limit, double& at) -> const AnimatorController::Transition* {
      const AnimatorController::Transition* best = nullptr;
      for (int index : c.ExitTransitionsFrom(state_)) {
        const auto& t = c.transitions()[static_cast<std::size_t>(index)];
        const double mark = ExitMark(s, *t.exitTime);
        if (mark <= limit + kSlack && (!best || mark < at) && ConditionsHold(t)) {
          best = &t;
          at = mark;
        }
      }
      return best;
    };

    if (s.duration <= 0 || s.speed <= 0) {
      // A state without length is over as soon as it is entered; one with
      // speed 0 stays where it is. Either can only be left by a transition.
      if (s.duration <= 0 && !s.loop && norm_ < 1) {
        norm_ = 1;
        continue;
      }
      double at = 0;
      if (const auto* t = exitBefore(norm_, at)) {
        Take(*t);
        continue;
      }
      return;
    }

    const double rate = static_cast<double>(s.speed) / s.duration;
    const double target = norm_ + remaining * rate;
    const double passEnd = s.loop ? static_cast<double>(pass_ + 1) : (norm_ < 1 - kSlack ? 1.0 : kNever);
    double stop = std::min({target, NextEventMark(s), passEnd});
    double exitAt = 0;
    const auto* exit = exitBefore(stop, exitAt);
    if (exit) stop = std::min(stop, exitAt);
    stop = std::max(stop, norm_);

    remaining = std::max(0.0, remaining - (stop - norm_) / rate);
    norm_ = stop;
    if (exit && exitAt <= stop + kSlack) {
      if (!fireDue()) return;  // events at the same moment come first
      Take(*exit);
      continue;
    }
    if (s.loop && norm_ >= passEnd - kSlack) {
      if (!fireDue()) return;
      norm_ = passEnd;
      ++pass_;
      fired_ = 0;
      continue;
    }
    if (norm_ >= target - kSlack) {
      fireDue();
      return;
    }
  }
  // Too many stops in one frame (a very short loop and a long frame): skip
  // the rest of the time without its events.
  const AnimState& s = c.states()[static_cast<std::size_t>(state_)];
  if (s.duration > 0 && s.speed > 0) {
    norm_ += remaining * static_cast<double>(s.speed) / s.duration;
    if (s.loop) pass_ = static_cast<std::int64_t>(std::floor(norm_));
    const double inPass = norm_ - static_cast<double>(pass_);
    for (std::size_t e = 0; e < s.events.size(); ++e)
      if (s.events[e].time <= inPass) fired_ |= std::uint64_t{1} << e;
  }
}

}  // namespace eng
