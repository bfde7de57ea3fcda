#pragma once
// Checked handles. Every scene object and component carries a life block; a
// Ref<T> holds the pointer together with that block and reads as absent once
// the target is destroyed, however long the Ref itself lives. Owners test a
// Ref instead of clearing it.
#include <cassert>
#include <cstdint>
#include <utility>

namespace eng {

// Single-threaded, intrusive: the owner holds one count, every token another.
class LifeToken {
 public:
  LifeToken() = default;
  static LifeToken Create() {
    LifeToken t;
    t.block_ = new Block{1, true};
    return t;
  }
  LifeToken(const LifeToken& o) : block_(o.block_) {
    if (block_) ++block_->refs;
  }
  LifeToken(LifeToken&& o) noexcept : block_(std::exchange(o.block_, nullptr)) {}
  LifeToken& operator=(LifeToken o) noexcept {
    std::swap(block_, o.block_);
    return *this;
  }
  ~LifeToken() { Release(); }

  bool Alive() const { return block_ && block_->alive; }
  void Kill() {
    if (block_) block_->alive = false;
  }

 private:
  struct Block {
    std::uint32_t refs;
    bool alive;
  };
  // Out of line: g++ 12 mistakes the inlined count-and-delete for a use
  // after free.
  void Release();
  Block* block_ = nullptr;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // From a live object or component (anything with Life()).
  Ref(T& target) : ptr_(&target), life_(target.Life()) {}
  Ref(T* target) {
    if (target) *this = Ref(*target);
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : ptr_(o.Raw()), life_(o.Token()) {}

  explicit operator bool() const { return ptr_ && life_.Alive(); }
  T* Get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const {
    assert(*this && "dereferencing an absent handle");
    return ptr_;
  }
  T& operator*() const {
    assert(*this && "dereferencing an absent handle");
    return *ptr_;
  }
  void Reset() { *this = Ref(); }

  // Same target, dead or alive.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  // For conversions; do not dereference without checking.
  T* Raw() const { return ptr_; }
  const LifeToken& Token() const { return life_; }

  template <class U>
  Ref<U> As() const {
    U* u = dynamic_cast<U*>(Get());
    return u ? Ref<U>(*u) : Ref<U>();
  }

 private:
  T* ptr_ = nullptr;
  LifeToken life_;
};

}  // namespace eng
