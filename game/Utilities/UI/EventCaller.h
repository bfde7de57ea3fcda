#pragma once
// A holder of one listener list, with zero to four typed parameters, and its
// form that passes a parameter array. Add and Remove are shorthands for the
// same operations on `handler`.
#include <any>
#include <vector>

#include "engine/core/ListenerList.h"

template <class... Params>
class EventCaller {
  static_assert(sizeof...(Params) <= 4, "event callers take at most four parameters");

 public:
  using Event = typename eng::ListenerList<Params...>::Callback;
  eng::ListenerList<Params...> handler;

  eng::ListenerId Add(Event callback) { return handler.Add(std::move(callback)); }
  void Remove(eng::ListenerId id) { handler.Remove(id); }
  void Invoke(Params... params) const { handler.Invoke(params...); }
};

class ParamsEventCaller {
 public:
  using Event = eng::ListenerList<const std::vector<std::any>&>::Callback;
  eng::ListenerList<const std::vector<std::any>&> handler;

  eng::ListenerId Add(Event callback) { return handler.Add(std::move(callback)); }
  void Remove(eng::ListenerId id) { handler.Remove(id); }
  void Invoke(const std::vector<std::any>& parameters) const { handler.Invoke(parameters); }
};
