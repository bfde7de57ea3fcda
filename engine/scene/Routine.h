#pragma once
// Resumable routines as C++20 coroutines. A component function returning
// Routine can co_await:
//   WaitForSeconds{s}   game-time seconds (scaled)
//   NextFrame{}         the next frame's routine pass
//   EndOfFrame{}        the end of this frame, after drawing
//   WaitUntil{pred}     the first routine pass where pred() holds
//   AnotherRoutine()    a child routine, to its end
// Started with Component::StartCoroutine, which runs it at once up to its first
// wait. The routine ends when it returns, when it is stopped, or when its owner
// is destroyed or its object deactivated.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

class World;

enum class WaitKind : std::uint8_t { None, Seconds, NextFrame, EndOfFrame, Until, Child };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;         // Seconds: game time to resume at
  std::uint64_t frame = 0;  // frame the wait began, so no wait ends in that same frame
  std::function<bool()> predicate;
  std::uint64_t child = 0;  // Child: the routine id awaited
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    World* world = nullptr;
    std::uint64_t id = 0;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine inside another runs it as a child to its end.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  Handle handle_;
};

// Names a started routine so it can be stopped.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(RoutineId, RoutineId) = default;
};

namespace detail {
double WorldTime(const World* w);
std::uint64_t WorldFrame(const World* w);
}  // namespace detail

struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = {WaitKind::Seconds, detail::WorldTime(p.world) + seconds, detail::WorldFrame(p.world), {}, 0};
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = {WaitKind::NextFrame, 0, detail::WorldFrame(p.world), {}, 0};
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = {WaitKind::EndOfFrame, 0, detail::WorldFrame(p.world), {}, 0};
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = {WaitKind::Until, 0, detail::WorldFrame(p.world), std::move(predicate), 0};
  }
  void await_resume() const noexcept {}
};

}  // namespace eng
