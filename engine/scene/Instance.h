#pragma once
// The single-instance pattern: a class keeps `static Ref<T> instance;` and
// registers itself when it is created. A Ref whose object was destroyed reads
// as absent, so an instance left over from an unloaded scene counts as none.
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

// Becomes the instance when no live one is registered. Returns whether it did.
template <class T>
bool RegisterInstance(Ref<T>& slot, T& self) {
  if (slot && slot.Get() != &self) return false;
  slot = Ref<T>(self);
  return true;
}

// As RegisterInstance, but a newcomer that finds another live instance
// destroys its own scene object.
template <class T>
bool RegisterInstanceOrDestroy(Ref<T>& slot, T& self) {
  if (RegisterInstance(slot, self)) return true;
  self.world().Destroy(self.gameObject());
  return false;
}

}  // namespace eng
