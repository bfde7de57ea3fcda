/*
 * Builds the data an Animator plays: parameters, states with timed events, and transitions, added
 * call by call or read from JSON. The Add calls check each entry, log what they refuse and return
 * the controller, so a bad entry is dropped and the chain goes on. Transitions are stored with
 * indices in place of names, so the parameters and states they mention must be added first. Load
 * fetches the text, Parse turns it into JSON, and FromJson passes that through the same Add calls
 * in the order they need.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace eng {
namespace {

// TransitionsFrom returns a reference, so its empty answer has to be an object that outlives the
// call.
const std::vector<int> kNoTransitions;

std::string Where(const std::string& controller) { return "Animator controller '" + controller + "': "; }

// Names match exactly, case included; an unknown one gives nullopt, so that the caller can log it
// along with the entry it came from.
std::optional<AnimParamType> ParseParamType(std::string_view s) {
  if (s == "float") return AnimParamType::Float;
  if (s == "bool") return AnimParamType::Bool;
  if (s == "trigger") return AnimParamType::Trigger;
  return std::nullopt;
}

std::optional<AnimConditionMode> ParseMode(std::string_view s) {
  if (s == "if") return AnimConditionMode::If;
  if (s == "ifNot") return AnimConditionMode::IfNot;
  if (s == "greater") return AnimConditionMode::Greater;
  if (s == "less") return AnimConditionMode::Less;
  return std::nullopt;
}

// A value of the wrong type counts as absent and gives the fallback without a log line; the same
// goes for FloatOr and BoolOr. Callers check that j is an object first.
std::string StringOr(const json::Json& j, const char* key, std::string fallback = {}) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

float FloatOr(const json::Json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

bool BoolOr(const json::Json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Null stands both for an absent key and for a value that is no list; only the second is logged.
// The pointer leads into j and is good only while j lives.
const json::Json* ArrayAt(const json::Json& j, const char* key, const std::string& controller) {
  auto it = j.find(key);
  if (it == j.end()) return nullptr;
  if (!it->is_array()) {
    Log::Error(Where(controller) + "\"" + key + "\" is not a list; ignored");
    return nullptr;
  }
  return &*it;
}

}  // namespace

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
  return AddParameter({std::move(name), AnimParamType::Float, defaultValue});
}
AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  return AddParameter({std::move(name), AnimParamType::Bool, defaultValue ? 1.0f : 0.0f});
}
AnimatorController& AnimatorController::AddTrigger(std::string name) {
  return AddParameter({std::move(name), AnimParamType::Trigger, 0});
}

AnimatorController& AnimatorController::AddParameter(AnimParameter parameter) {
  if (parameter.name.empty() || FindParameter(parameter.name) >= 0) {
    Log::Error(Where(name_) + "parameter '" + parameter.name + "' is unnamed or already defined; ignored");
    return *this;
  }
  // Bools are kept as exactly 0 or 1, the values Animator::SetBool stores. A default of 0.3
  // becomes 1; left at 0.3, setting the bool to true would count as a change.
  if (parameter.type != AnimParamType::Float) parameter.defaultValue = parameter.defaultValue != 0 ? 1.0f : 0.0f;
  // Triggers always start clear.
  if (parameter.type == AnimParamType::Trigger) parameter.defaultValue = 0;
  parameters_.push_back(std::move(parameter));
  return *this;
}

// Brings the events and speed of a state into the form the Animator relies on. It runs over the
// whole list again after each AddEvent; entries already in order pass through unchanged.
void AnimatorController::Tidy(AnimState& state) const {
  for (AnimEvent& e : state.events) {
    if (e.time < 0 || e.time > 1) {
      Log::Warning(Where(name_) + "event '" + e.function + "' of state '" + state.name +
                   "' lies outside 0..1; clamped");
      e.time = std::clamp(e.time, 0.0f, 1.0f);
    }
  }
  // Unnamed events go before the count below, so they use up none of the 64 places.
  std::erase_if(state.events, [&](const AnimEvent& e) {
    if (!e.function.empty()) return false;
    Log::Error(Where(name_) + "an event of state '" + state.name + "' names no function; ignored");
    return true;
  });
  // The animator keeps one bit per event and pass.
  if (state.events.size() > 64) {
    Log::Error(Where(name_) + "state '" + state.name + "' has more than 64 events; the rest are ignored");
    // Cuts by position before sorting: the entries added last are lost, not those latest in time.
    // A 65th event would need a shift by 64, which a 64-bit mask does not have.
    state.events.resize(64);
  }
  // Animator::NextEventMark takes the first unfired event as the next one due, so the list must
  // run by time: with 0.8 listed before 0.2, it would stop at 0.8 first. The stable sort keeps
  // events at the same time in the order they were added.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  if (state.speed < 0) {
    Log::Warning(Where(name_) + "state '" + state.name + "' has a negative speed; it will not play");
    state.speed = 0;
  }
}

AnimatorController& AnimatorController::AddState(AnimState state) {
  // The any-state name is reserved because AddTransition reads it as a source meaning every state.
  if (state.name.empty() || state.name == kAnyState || FindState(state.name) >= 0) {
    Log::Error(Where(name_) + "state '" + state.name + "' is unnamed, reserved or already defined; ignored");
    return *this;
  }
  Tidy(state);
  states_.push_back(std::move(state));
  // The three lists grow in step with states_, so a state's index is valid in each of them.
  byState_.emplace_back();
  exitByState_.emplace_back();
  conditionByState_.emplace_back();
  // The first state added is the default until SetDefaultState picks another.
  if (defaultState_ < 0) defaultState_ = 0;
  return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, float duration, bool loop) {
  AnimState s;
  s.name = std::move(name);
  s.duration = duration;
  s.loop = loop;
  return AddState(std::move(s));
}

AnimatorController& AnimatorController::AddEvent(std::string_view state, float time, std::string function) {
  const int i = FindState(state);
  if (i < 0) {
    Log::Error(Where(name_) + "event '" + function + "' for unknown state '" + std::string(state) + "'; ignored");
    return *this;
  }
  // Tidy may move events to other indices, and the Animator's fired bits go by index, so events
  // should be added before the controller is played.
  AnimState& s = states_[static_cast<std::size_t>(i)];
  s.events.push_back({time, std::move(function)});
  Tidy(s);
  return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimTransition t) {
  const std::string label = "transition " + t.from + " -> " + t.to;
  Transition r;
  // Both an any-state source and an unknown name come out as -1, so the check below has to look at
  // the name again to tell them apart.
  r.from = t.from == kAnyState ? -1 : FindState(t.from);
  r.to = FindState(t.to);
  if ((r.from < 0 && t.from != kAnyState) || r.to < 0) {
    Log::Error(Where(name_) + label + " names a missing state; ignored");
    return *this;
  }
  for (const AnimCondition& c : t.conditions) {
    const int p = FindParameter(c.parameter);
    if (p < 0) {
      Log::Error(Where(name_) + label + " tests missing parameter '" + c.parameter + "'; ignored");
      return *this;
    }
    const AnimParamType type = parameters_[static_cast<std::size_t>(p)].type;
    const bool numeric = c.mode == AnimConditionMode::Greater || c.mode == AnimConditionMode::Less;
    // Floats take only greater and less, bools only if and ifNot, triggers only if. For example,
    // greater on a bool makes numeric true against a type that is not Float, and the whole
    // transition is refused.
    if (numeric != (type == AnimParamType::Float) ||
        (c.mode == AnimConditionMode::IfNot && type == AnimParamType::Trigger)) {
      Log::Error(Where(name_) + label + " tests parameter '" + c.parameter +
                 "' in a way its type does not allow; ignored");
      return *this;
    }
    r.conditions.push_back({p, c.mode, c.threshold});
  }
  r.exitTime = t.exitTime;
  // This comes before the check for an empty transition: an any-state entry with only an exit time
  // loses it here and is then refused below.
  if (r.from < 0 && r.exitTime) {
    Log::Warning(Where(name_) + label + ": an any-state transition has no exit time; dropped it");
    r.exitTime.reset();
  }
  if (r.exitTime && *r.exitTime < 0) r.exitTime = 0.0f;
  if (r.conditions.empty() && !r.exitTime) {
    Log::Error(Where(name_) + label + " has neither conditions nor an exit time, so it could never be taken; ignored");
    return *this;
  }
  // The offset is the normalised time at which the target state starts; 1.5 becomes 1, the end of
  // a pass.
  r.offset = std::clamp(t.offset, 0.0f, 1.0f);
  r.canTransitionToSelf = t.canTransitionToSelf;
  const int index = static_cast<int>(transitions_.size());
  transitions_.push_back(std::move(r));
  // r has been moved from, so the source and exit time are read from the stored transition.
  if (transitions_.back().from < 0) {
    anyState_.push_back(index);
  } else {
    const auto from = static_cast<std::size_t>(transitions_.back().from);
    // byState_ lists every transition out of the state; the next line also files it by kind, with
    // or without an exit time. Indices are appended, so each list keeps the order of adding.
    byState_[from].push_back(index);
    (transitions_.back().exitTime ? exitByState_ : conditionByState_)[from].push_back(index);
  }
  return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view state) {
  const int i = FindState(state);
  if (i < 0) {
    Log::Error(Where(name_) + "default state '" + std::string(state) + "' is not defined; keeping '" +
               (defaultState_ >= 0 ? states_[static_cast<std::size_t>(defaultState_)].name : std::string()) + "'");
    return *this;
  }
  defaultState_ = i;
  return *this;
}

// An index out of range, such as the -1 of an animator with no state, gives the empty list. The
// reference may dangle once another state is added, since byState_ can then reallocate.
const std::vector<int>& AnimatorController::TransitionsFrom(int state) const {
  if (state < 0 || static_cast<std::size_t>(state) >= byState_.size()) return kNoTransitions;
  return byState_[static_cast<std::size_t>(state)];
}

int AnimatorController::FindParameter(std::string_view name) const {
  // Asked for by name several times a frame: lengths first (most names asked
  // for differ from most parameters' in length), then the few characters in
  // place instead of through a call.
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    const std::string& n = parameters_[i].name;
    if (n.size() != name.size()) continue;
    std::size_t k = 0;
    while (k < n.size() && n[k] == name[k]) ++k;
    if (k == n.size()) return static_cast<int>(i);
  }
  return -1;
}

// Names are unique because AddState refuses duplicates, so the first match is the only one.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool AnimatorController::CallsEvent(std::string_view function) const {
  for (const AnimState& state : states_)
    for (const AnimEvent& e : state.events)
      if (e.function == function) return true;
  return false;
}

// --- JSON ------------------------------------------------------------------------

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json::Json& j, std::string name) {
  // Only a root that is no object gives null. Below this, faulty entries are skipped one by one,
  // and even a controller without states is returned, with an error logged.
  if (!j.is_object()) {
    Log::Error(Where(name) + "not a JSON object");
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>(name);
  if (const json::Json* params = ArrayAt(j, "parameters", name)) {
    for (const json::Json& p : *params) {
      if (!p.is_object()) continue;
      const std::string typeName = StringOr(p, "type", "float");
      const auto type = ParseParamType(typeName);
      if (!type) {
        Log::Error(Where(name) + "parameter '" + StringOr(p, "name") + "' has unknown type '" + typeName +
                   "'; ignored");
        continue;
      }
      float def = 0;
      // A default may be written as a boolean or a number; any other kind leaves 0. AddParameter
      // then fits it to the type, so 5 for a bool becomes 1 and a trigger starts at 0.
      if (auto it = p.find("default"); it != p.end()) {
        if (it->is_boolean()) def = it->get<bool>() ? 1.0f : 0.0f;
        if (it->is_number()) def = it->get<float>();
      }
      c->AddParameter({StringOr(p, "name"), *type, def});
    }
  }
  if (const json::Json* states = ArrayAt(j, "states", name)) {
    for (const json::Json& s : *states) {
      if (!s.is_object()) continue;
      AnimState st;
      st.name = StringOr(s, "name");
      // Duration is in seconds at speed 1: a state of 2 seconds at speed 0.5 takes 4 to run
      // through.
      st.duration = FloatOr(s, "duration", 1);
      st.loop = BoolOr(s, "loop", false);
      st.speed = FloatOr(s, "speed", 1);
      if (const json::Json* events = ArrayAt(s, "events", name))
        for (const json::Json& e : *events)
          if (e.is_object()) st.events.push_back({FloatOr(e, "time", 0), StringOr(e, "function")});
      c->AddState(std::move(st));
    }
  }
  // Has to follow the states, since the name is looked up at once. Without a usable entry the
  // first state stays the default.
  if (auto it = j.find("defaultState"); it != j.end() && it->is_string()) c->SetDefaultState(it->get<std::string>());
  if (const json::Json* transitions = ArrayAt(j, "transitions", name)) {
    for (const json::Json& t : *transitions) {
      if (!t.is_object()) continue;
      AnimTransition tr;
      tr.from = StringOr(t, "from");
      tr.to = StringOr(t, "to");
      tr.offset = FloatOr(t, "offset", 0);
      tr.canTransitionToSelf = BoolOr(t, "canTransitionToSelf", false);
      if (auto it = t.find("exitTime"); it != t.end() && it->is_number()) tr.exitTime = it->get<float>();
      // An unknown mode drops the whole transition. Leaving out just that condition would let the
      // transition be taken when it should not be.
      bool ok = true;
      if (const json::Json* conds = ArrayAt(t, "conditions", name)) {
        for (const json::Json& cj : *conds) {
          if (!cj.is_object()) continue;
          const std::string modeName = StringOr(cj, "mode", "if");
          const auto mode = ParseMode(modeName);
          if (!mode) {
            Log::Error(Where(name) + "transition " + tr.from + " -> " + tr.to + " has unknown condition mode '" +
                       modeName + "'; ignored");
            ok = false;
            break;
          }
          tr.conditions.push_back({StringOr(cj, "parameter"), *mode, FloatOr(cj, "threshold", 0)});
        }
      }
      if (ok) c->AddTransition(std::move(tr));
    }
  }
  if (c->states().empty()) Log::Error(Where(name) + "defines no states");
  return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string name) {
  auto j = json::Parse(text);
  if (!j) {
    Log::Error(Where(name) + "not readable JSON");
    return nullptr;
  }
  return FromJson(*j, std::move(name));
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resourcePath, std::string* why) {
  auto text = Resources::LoadText(resourcePath);
  if (!text) {
    Log::Error("Animator controller '" + std::string(resourcePath) + "' is missing");
    if (why) *why = "it is missing";
    return nullptr;
  }
  auto controller = Parse(*text, std::string(resourcePath));
  // Parse gives null for unreadable text and for a root that is no object alike, so the text is
  // parsed once more, on failure only, to tell the caller which it was.
  if (!controller && why) *why = json::Parse(*text) ? "it is not a JSON object" : "it is not readable JSON";
  return controller;
}

}  // namespace eng
