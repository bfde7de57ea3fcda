/*
 * Updates a scene object's own state first, then reports active-flag changes and new components to
 * its World.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() { life_.Kill(); }

void GameObject::NoteReportedChange() const { world_->NoteReportedChange(); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->OnActiveChanged(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, unsigned hookMask) {
  c->owner_ = this;
  c->hooks_ = hookMask;
  Component& ref = *c;
  components_.push_back(std::move(c));
  // Must precede the World's call: a remembered "absent" answer would hide the new component from
  // lookups made during it.
  ComponentsChanged();
  world_->OnComponentAdded(ref);
}

bool GameObject::SendMessage(std::string_view name) {
  bool any = false;
  // Index loop: an operation may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // CallMessage stands left of || so an earlier success does not skip it.
    if (!c->destroying() && c->HasMessage(name)) any = c->CallMessage(name) || any;
  }
  return any;
}

}  // namespace eng
