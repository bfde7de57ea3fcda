#pragma once
// Behaviour attached to a scene object. The World calls the hooks in a fixed
// order; see World.h for the frame.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

// Which per-frame hooks a component type overrides, so the World only calls
// components that do work in that phase.
enum HookBits : unsigned { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4 };

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const LifeToken& Life() const { return life_; }
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroying() const { return destroying_; }

  // Lifecycle hooks, in the order the World calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

  // Routines owned by this component.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Named operations, for delayed calls and animation events.
  void BindMessage(std::string name, std::function<void()> operation);
  bool HasMessage(std::string_view name) const;
  bool CallMessage(std::string_view name);
  // Calls the named operation after `delay` game seconds (then every `repeat`
  // seconds when repeat > 0).
  void Invoke(std::string_view name, float delay, float repeat = 0);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  LifeToken life_ = LifeToken::Create();
  unsigned hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool destroying_ = false;
  std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

template <class T>
constexpr unsigned HookMaskOf() {
  unsigned m = 0;
  // A type that declares its own hook has a member pointer of its own class.
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  return m;
}

}  // namespace eng
