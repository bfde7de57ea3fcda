/*
 * Keeps a component's named operations and passes its routine, delayed-call and enable requests to
 * the World reached through the owning object. The owner is set by GameObject::AttachComponent,
 * not by the constructor, so transform(), world(), name() and whatever goes through them need an
 * attached component. Binding, finding and calling operations work without one.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

// Refs share the life block, so they read as absent from here on.
Component::~Component() { life_.Kill(); }

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attachment there is no World to tell; only the flag is kept.
  if (owner_) owner_->world().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroying_ && owner_ && owner_->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) { world().StopRoutine(id); }
void Component::StopAllCoroutines() { world().StopRoutines(*this); }

// Rebinding a name replaces its operation, so each name occurs once and lookups can stop at the
// first match.
void Component::BindMessage(std::string name, std::function<void()> operation) {
  for (auto& [n, op] : messages_)
    if (n == name) {
      op = std::move(operation);
      return;
    }
  messages_.emplace_back(std::move(name), std::move(operation));
}

bool Component::HasMessage(std::string_view name) const {
  for (const auto& m : messages_)
    if (m.first == name) return true;
  return false;
}

bool Component::CallMessage(std::string_view name) {
  for (const auto& m : messages_)
    if (m.first == name) {
      // Copy first: the operation may rebind messages or destroy this component.
      auto op = m.second;
      // This component may be gone afterwards, so no member is touched.
      op();
      return true;
    }
  return false;
}

void Component::Invoke(std::string_view name, float delay, float repeat) {
  if (!HasMessage(name)) {
    Log::Warning("Trying to invoke " + std::string(name) + " on " + owner_->name() + ", which has no such operation");
    return;
  }
  world().ScheduleInvoke(*this, name, delay, repeat);
}

void Component::CancelInvoke(std::string_view name) { world().CancelInvoke(*this, name); }
void Component::CancelInvoke() { world().CancelInvoke(*this, std::nullopt); }
bool Component::IsInvoking(std::string_view name) const { return world().IsInvoking(*this, name); }

}  // namespace eng
