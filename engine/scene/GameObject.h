#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
// Created and destroyed through its World, which owns it.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Verify.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace eng {

class Component;
class World;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  const LifeToken& Life() const { return life_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer != layer_ && transform_.reportsChanges()) NoteReportedChange();
    layer_ = layer;
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Destroy() was called; the object goes at the end of the frame.
  bool destroying() const { return destroying_; }

  // Adds a component of type T built from `args`. On an active object it gets
  // its creation and enable calls at once (or when the current build ends).
  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // This object first, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Counts every component added, marked for destruction or removed: the
  // same count means the same components, none of them newly going.
  std::uint32_t componentChanges() const { return componentChanges_; }

  // Calls the named operation on every component of this object that binds it.
  // Returns whether any did.
  bool SendMessage(std::string_view name);

 private:
  friend class World;
  void AttachComponent(std::unique_ptr<Component> c, unsigned hookMask);
  // Forgets the components found by type (see found_).
  void ComponentsChanged() const {
    found_.clear();
    ++componentChanges_;
  }
  void NoteReportedChange() const;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool keepAcrossLoads_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // GetComponent's answers by type, absent ones too, kept until a component
  // is added or goes: per-frame code asks the same objects for the same parts
  // every frame, and each search casts every component.
  struct Found {
    const std::type_info* type;
    void* component;
  };
  mutable std::vector<Found> found_;
  mutable std::uint32_t componentChanges_ = 0;
  LifeToken life_ = LifeToken::Create();
};

}  // namespace eng

#include "engine/scene/Component.h"

namespace eng {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  AttachComponent(std::move(owned), HookMaskOf<T>());
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  auto search = [this]() -> T* {
    for (const auto& c : components_)
      if (!c->destroying())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  };
  const std::type_info* type = &typeid(T);
  for (const Found& f : found_)
    if (f.type == type) {
      VerifyKept("component found by type", static_cast<T*>(f.component), search(), name_);
      return static_cast<T*>(f.component);
    }
  T* found = search();
  found_.push_back({type, found});
  return found;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (!c->destroying())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  GetComponents<T>(out);
  for (Transform* child : transform_.children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace eng

namespace eng {

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}

}  // namespace eng
