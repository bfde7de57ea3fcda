#pragma once
// The data of an animator: named parameters, states with a duration, loop flag
// and animation events, and the transitions between states. Built in code or
// read from a JSON text resource:
//
//   {
//     "parameters": [ {"name": "Speed", "type": "float", "default": -1},
//                     {"name": "Attack", "type": "trigger"} ],
//     "defaultState": "Idle",
//     "states": [
//       {"name": "Idle", "duration": 1, "loop": true},
//       {"name": "Walk", "duration": 0.5, "loop": true},
//       {"name": "Attack", "duration": 0.4,
//        "events": [ {"time": 0.5, "function": "TargetDie"} ]} ],
//     "transitions": [
//       {"from": "Idle", "to": "Walk",
//        "conditions": [ {"parameter": "Speed", "mode": "greater", "threshold": 0.1} ]},
//       {"from": "*", "to": "Attack", "conditions": [ {"parameter": "Attack", "mode": "if"} ]},
//       {"from": "Attack", "to": "Idle", "exitTime": 1} ]
//   }
//
// "from": "*" is a transition from any state. Condition modes: "if" (bool or
// trigger set), "ifNot" (bool clear), "greater" and "less" (float against the
// threshold). A transition with "exitTime" waits until the state's
// normalised time reaches it (in a looping state, an exit time below 1 comes
// round in every pass). Event times are normalised (0 = start, 1 = end of the
// state) and each event fires once per pass.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace eng {

enum class AnimParamType : std::uint8_t { Float, Bool, Trigger };
enum class AnimConditionMode : std::uint8_t { If, IfNot, Greater, Less };

struct AnimParameter {
  std::string name;
  AnimParamType type = AnimParamType::Float;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimEvent {
  float time = 0;        // normalised, 0..1
  std::string function;  // the named operation called on the object's components
};

struct AnimState {
  std::string name;
  float duration = 1;  // seconds per pass; 0 or less: the state ends as soon as it is entered
  bool loop = false;
  float speed = 1;
  std::vector<AnimEvent> events;  // kept sorted by time
};

struct AnimCondition {
  std::string parameter;
  AnimConditionMode mode = AnimConditionMode::If;
  float threshold = 0;
};

struct AnimTransition {
  std::string from;  // kAnyState for a transition from every state
  std::string to;
  std::vector<AnimCondition> conditions;
  std::optional<float> exitTime;
  float offset = 0;                  // normalised time the target state starts at
  bool canTransitionToSelf = false;  // any-state transitions only
};

class AnimatorController {
 public:
  static constexpr std::string_view kAnyState = "*";

  // Resolved forms the animator runs on: indices instead of names.
  struct Condition {
    int parameter = -1;
    AnimConditionMode mode = AnimConditionMode::If;
    float threshold = 0;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
    float offset = 0;
    bool canTransitionToSelf = false;
  };

  explicit AnimatorController(std::string name = "controller") : name_(std::move(name)) {}

  // Building. Names must be unique; a duplicate or a reference to something
  // missing is logged and left out.
  AnimatorController& AddFloat(std::string name, float defaultValue = 0);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddParameter(AnimParameter parameter);
  // The first state added is the default state until SetDefaultState.
  AnimatorController& AddState(AnimState state);
  AnimatorController& AddState(std::string name, float duration, bool loop = false);
  // Adds an event to a state already added.
  AnimatorController& AddEvent(std::string_view state, float time, std::string function);
  // Both states must be added first (or `from` is kAnyState).
  AnimatorController& AddTransition(AnimTransition transition);
  AnimatorController& SetDefaultState(std::string_view state);

  // Reading JSON as shown above. Entries that make no sense are logged and
  // skipped; text that is not a JSON object gives nullptr.
  static std::shared_ptr<AnimatorController> FromJson(const json::Json& j, std::string name);
  static std::shared_ptr<AnimatorController> Parse(std::string_view text, std::string name);
  // From the resource tree (e.g. "Animations/Door"); nullptr and an error line
  // when the resource is missing or unreadable, with why in `why` ("it is
  // missing", "it is not readable JSON", "it is not a JSON object").
  static std::shared_ptr<const AnimatorController> Load(std::string_view resourcePath, std::string* why = nullptr);

  const std::string& name() const { return name_; }
  const std::vector<AnimParameter>& parameters() const { return parameters_; }
  const std::vector<AnimState>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  // Indices into transitions(): those leaving `state`, and the any-state ones,
  // each in the order added. The animator tries any-state transitions first.
  const std::vector<int>& TransitionsFrom(int state) const;
  // The same split by kind, still in the order added: those waiting on the
  // state's time (exit time), and those taken on their conditions alone.
  const std::vector<int>& ExitTransitionsFrom(int state) const { return Of(exitByState_, state); }
  const std::vector<int>& ConditionTransitionsFrom(int state) const { return Of(conditionByState_, state); }
  const std::vector<int>& AnyStateTransitions() const { return anyState_; }
  int defaultState() const { return defaultState_; }
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  // Whether some state's animation calls `function`: an object that waits
  // for that event (the hit of a kill, the end of a door's move) waits for
  // ever on a controller without it.
  bool CallsEvent(std::string_view function) const;

 private:
  // The list of `state`, or an empty one for no state.
  static const std::vector<int>& Of(const std::vector<std::vector<int>>& lists, int state) {
    static const std::vector<int> none;
    return state >= 0 && static_cast<std::size_t>(state) < lists.size() ? lists[static_cast<std::size_t>(state)] : none;
  }
  // Clamps event times, drops unnamed events, sorts them.
  void Tidy(AnimState& state) const;

  std::string name_;
  std::vector<AnimParameter> parameters_;
  std::vector<AnimState> states_;
  std::vector<Transition> transitions_;
  std::vector<std::vector<int>> byState_;
  std::vector<std::vector<int>> exitByState_;
  std::vector<std::vector<int>> conditionByState_;
  std::vector<int> anyState_;
  int defaultState_ = -1;
};

}  // namespace eng
