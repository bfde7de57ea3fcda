#pragma once
// Tweens driven by the frame loop: a number running from one value to another,
// a straight move of a transform to a point, and a move along a Catmull-Rom
// path through given points. Each has an easing curve, an optional start
// delay, per-update and completion callbacks, and can be bound to an owner
// object: when the owner (or the moved object) is destroyed, the tween ends
// silently, without its completion callback.
//
//   auto& tweens = *world.GetSystem<TweenSystem>();
//   TweenId id = tweens.Value(0, 100, 1.5f)
//                    .SetEase(Ease::InOutQuad)
//                    .OnUpdate([&](float v) { ... })
//                    .OnComplete([&] { ... });
//   tweens.Cancel(id);
//
// A tween made before the system's update in a frame gets that frame's time;
// one made inside a tween callback starts with the next frame.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"

namespace eng {

struct TweenId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(TweenId, TweenId) = default;
};

class TweenSystem;

// Sets up a tween just made. Use it in the statement that makes the tween;
// keep the TweenId, not the builder.
class TweenBuilder {
 public:
  TweenBuilder(TweenSystem& system, TweenId id) : system_(&system), id_(id) {}
  TweenBuilder& SetEase(Ease ease);
  // Seconds before the tween starts moving (a move takes its start point then).
  TweenBuilder& SetDelay(float seconds);
  // Called with the current value (a value tween) or eased progress (a move).
  TweenBuilder& OnUpdate(std::function<void(float)> callback);
  TweenBuilder& OnComplete(std::function<void()> callback);
  // The tween ends silently once this object is destroyed.
  TweenBuilder& SetOwner(GameObject& owner);
  // Path moves: pieces per segment of the sampled path (default 10).
  TweenBuilder& SetSubdivisions(int subdivisions);
  // Runs on real time, unaffected by the time scale.
  TweenBuilder& SetUnscaledTime(bool unscaled = true);

  TweenId id() const { return id_; }
  operator TweenId() const { return id_; }

 private:
  TweenSystem* system_;
  TweenId id_;
};

class TweenSystem : public System {
 public:
  TweenSystem() = default;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // A number from `from` to `to` over `duration` seconds.
  TweenBuilder Value(float from, float to, float duration);
  // The transform's position, from where it is when the tween starts, to `to`.
  TweenBuilder MoveTo(Transform& target, Vec3 to, float duration);
  // The transform along a Catmull-Rom path through `points` (taken now).
  TweenBuilder MoveAlongPath(Transform& target, std::span<const Vec3> points, float duration);

  // Ends a tween without its completion callback. Unknown or finished ids do
  // nothing.
  void Cancel(TweenId id);
  // Ends every tween bound to `owner` or moving it.
  void CancelAll(const GameObject& owner);
  void CancelAll();
  bool IsRunning(TweenId id) const;
  std::size_t RunningCount() const;

  // Advances every tween by this frame's time.
  void Update(World& world) override;
  // Advances every tween by `scaled` (or `unscaled` for real-time tweens)
  // seconds; Update calls it with the frame's times.
  void Advance(float scaled, float unscaled);

 private:
  friend class TweenBuilder;
  enum class Kind : std::uint8_t { Value, Move, Path };
  struct Tween {
    std::uint64_t id = 0;
    Kind kind = Kind::Value;
    float from = 0;
    float to = 1;
    float duration = 0;
    float delayLeft = 0;
    double elapsed = 0;
    Ease ease = kDefaultEase;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
    Ref<GameObject> owner;
    bool hasOwner = false;
    Transform* target = nullptr;
    Ref<GameObject> targetObject;
    Vec3 start{};
    Vec3 end{};
    std::vector<Vec3> points;
    CatmullRomPath path;
    int subdivisions = 10;
    bool started = false;
    bool unscaled = false;
    bool done = false;
  };

  TweenBuilder Add(Tween tween);
  Tween* Find(TweenId id);
  const Tween* Find(TweenId id) const;
  bool Alive(const Tween& t) const;
  void Begin(Tween& t);
  void Apply(Tween& t, float eased);

  std::vector<Tween> tweens_;  // ordered by id
  // Tweens made during Advance wait here, so the list being walked never moves.
  std::vector<Tween> added_;
  std::uint64_t nextId_ = 1;
  bool advancing_ = false;
};

}  // namespace eng
