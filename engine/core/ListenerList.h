#pragma once
// An ordered list of callbacks. Adding or removing builds a new list, so an
// invoke already running keeps calling the list it started with; that makes it
// safe for a callback to add or remove listeners (itself included) mid-call.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// Identifies one added callback so it can be removed again later.
struct ListenerId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(ListenerId, ListenerId) = default;
};

template <class... Args>
class ListenerList {
 public:
  using Callback = std::function<void(Args...)>;

  ListenerId Add(Callback callback) {
    auto next = std::make_shared<Entries>(entries_ ? *entries_ : Entries{});
    ListenerId id{++lastId_};
    next->push_back({id, std::move(callback)});
    entries_ = std::move(next);
    return id;
  }

  // Removing an id that is not in the list does nothing.
  void Remove(ListenerId id) {
    if (!entries_) return;
    auto next = std::make_shared<Entries>();
    next->reserve(entries_->size());
    for (const auto& e : *entries_)
      if (e.id != id) next->push_back(e);
    entries_ = next->empty() ? nullptr : std::move(next);
  }

  void Clear() { entries_.reset(); }

  // Calls every callback in the order added. The snapshot held here keeps the
  // list alive even if a callback replaces it.
  void Invoke(Args... args) const {
    const std::shared_ptr<const Entries> snapshot = entries_;
    if (!snapshot) return;
    for (const auto& e : *snapshot) e.callback(args...);
  }

  std::size_t Count() const { return entries_ ? entries_->size() : 0; }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    ListenerId id;
    Callback callback;
  };
  using Entries = std::vector<Entry>;
  std::shared_ptr<const Entries> entries_;
  std::uint64_t lastId_ = 0;
};

}  // namespace eng
