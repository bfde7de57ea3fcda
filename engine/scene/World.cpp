/*
 * Drives a game world's objects through creation, per-frame hooks and destruction. Components
 * enter raw pointer lists as they are added, and Activate is the one place that calls Awake and
 * OnEnable, either directly or when the outermost BuildScope closes. Hooks may create, stop or
 * destroy things while a loop is walking, so routines, delayed calls and destroyed objects are
 * first flagged and erased later. For objects that means three stages: Destroy queues,
 * ProcessDestroys runs the hooks and kills the life marks, and Compact frees the memory.
 * BeginFrame must come before EndOfFrame, which drains those queues and then performs a requested
 * scene load.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace eng {

// Owns one coroutine frame and destroys it with the slot. Slots sit behind unique_ptr, so a
// reference to one stays good when a resumed routine starts others and routines_ grows.
struct World::RoutineSlot {
  std::uint64_t id = 0;
  // Id of the routine awaiting this one; 0 for a routine started directly, since ids begin at 1.
  std::uint64_t parent = 0;
  Routine::Handle handle;
  Ref<Component> owner;
  bool running = false;
  bool stopped = false;
  bool done = false;
  ~RoutineSlot() {
    if (handle) handle.destroy();
  }
};

struct World::InvokeEntry {
  Ref<Component> target;
  std::string name;
  double due = 0;
  float repeat = 0;
  std::uint64_t order = 0;
  // Set instead of erasing the entry, because RunInvokes holds indices into the vector while calls
  // run.
  bool cancelled = false;
};

namespace {
// Frame times are floats summed into a double clock: 50 frames of 0.02f fall
// a hair short of 1 s. Waits and delayed calls accept that much slack.
constexpr double kTimeSlack = 1e-5;
}  // namespace

namespace detail {
double WorldTime(const World* w) { return w ? w->time().time : 0.0; }
std::uint64_t WorldFrame(const World* w) { return w ? w->time().frameCount : 0; }
}  // namespace detail

// Returning false lets the parent carry on without suspending; true leaves it suspended until
// RunRoutines finds the child finished or stopped.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  World* world = parent.promise().world;
  if (!world || !child) return false;
  const std::uint64_t childId = world->StartChildRoutine(parent.promise().id, child);
  if (childId == 0) return false;  // the child ended at once: go straight on
  parent.promise().wait = {WaitKind::Child, 0, world->time().frameCount, {}, childId};
  return true;
}

World::World() = default;

World::~World() {
  // Every remaining component gets its disable and destroy calls, so
  // listeners registered elsewhere are removed. Systems must outlive the world.
  std::vector<GameObject*> roots = RootObjects();
  for (GameObject* o : roots) DestroyNow(*o);
  Compact();
  // Destroying the components only flagged their routines as stopped; the coroutine frames
  // themselves are freed here.
  routines_.clear();
}

// --- objects -----------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  if (parent) {
    o.transform_.parent_ = parent;
    parent->children_.push_back(&o.transform_);
    // Written directly rather than through RefreshHierarchy, so no hooks run from here.
    o.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
  }
  return o;
}

// Files the component under the hooks it declares, so the per-frame loops visit only those that
// want them. On an inactive object it gets no Awake yet; RefreshHierarchy activates it when the
// object is switched on.
void World::OnComponentAdded(Component& c) {
  components_.push_back(&c);
  if (c.hooks_ & kHookUpdate) updaters_.push_back(&c);
  if (c.hooks_ & kHookFixedUpdate) fixedUpdaters_.push_back(&c);
  if (c.hooks_ & kHookLateUpdate) lateUpdaters_.push_back(&c);
  if (!c.owner_->activeInHierarchy_) return;
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(&c);
  } else {
    Activate(c);
  }
}

// Brings a component as far as its state allows and may be called repeatedly: awoken_ and
// enableCalled_ keep each hook from running twice, so duplicates in pendingAwake_ do no harm. A
// disabled component on an active object gets Awake but not OnEnable.
void World::Activate(Component& c) {
  if (c.destroying_) return;
  GameObject& o = *c.owner_;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Checked after Awake, which may have disabled the component, switched its object off, or
  // already led to OnEnable through a nested call.
  if (c.destroying_ || !o.activeInHierarchy_ || !c.enabled_ || c.enableCalled_) return;
  c.enableCalled_ = true;
  c.OnEnable();
  // Start is left to the next RunStarts pass.
  if (!c.started_) startsPending_ = true;
}

void World::OnEnabledChanged(Component& c) {
  if (c.destroying_ || !c.owner_->activeInHierarchy_) return;
  if (c.enabled_) {
    // During a build, a component without Awake must wait for the rest of the group; one that
    // already had it can be enabled at once.
    if (buildDepth_ > 0 && !c.awoken_) {
      pendingAwake_.push_back(&c);
    } else {
      Activate(c);
    }
  } else if (c.enableCalled_) {
    // OnDisable runs only to match an earlier OnEnable, and the flag is cleared first so a nested
    // change can't call it twice.
    c.enableCalled_ = false;
    c.OnDisable();
  }
}

void World::OnActiveChanged(GameObject& object) {
  const Transform* parent = object.transform_.parent_;
  RefreshHierarchy(object, parent ? parent->gameObject().activeInHierarchy_ : true);
}

// An object is active when its own switch and its parent's state are both on. Hooks run only where
// that result changes: a child switched off itself stays off, without calls, when its parent comes
// back.
void World::RefreshHierarchy(GameObject& object, bool parentActive) {
  const bool now = object.activeSelf_ && parentActive;
  if (now != object.activeInHierarchy_) {
    object.activeInHierarchy_ = now;
    // Index loops: hooks may add components or children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      if (c.destroying_) continue;
      if (now) {
        if (buildDepth_ > 0) {
          pendingAwake_.push_back(&c);
        } else {
          Activate(c);
        }
      } else {
        // Switching the object off ends its components' routines for good. Merely disabling a
        // component, in OnEnabledChanged, leaves them running.
        StopRoutines(c);
        if (c.enableCalled_) {
          c.enableCalled_ = false;
          c.OnDisable();
        }
      }
    }
  }
  // Read again after the hooks, which may have switched the object once more.
  const bool active = object.activeInHierarchy_;
  for (std::size_t i = 0; i < object.transform_.children_.size(); ++i)
    RefreshHierarchy(object.transform_.children_[i]->gameObject(), active);
}

void World::Destroy(GameObject& object) {
  if (object.destroying_) return;
  // Marks the whole subtree but queues only its top, since DestroyNow descends by itself. The
  // components' own flags stay clear until FinishComponent, so they still get their hooks for the
  // rest of the frame.
  MarkDestroy(object);
  pendingDestroy_.push_back(&object);
  // It leaves its parent's layout now, not at the end of the frame.
  if (const Transform* parent = object.transform_.parent_) parent->Notify(TransformWatcher::Change::Children);
}

void World::MarkDestroy(GameObject& object) {
  object.destroying_ = true;
  for (Transform* child : object.transform_.children_) MarkDestroy(child->gameObject());
}

void World::Destroy(Component& component) {
  if (component.destroying_) return;
  // The same component may be queued twice; FinishComponent ignores it once its life mark is dead.
  pendingComponentDestroy_.push_back(&component);
}

void World::Destroy(GameObject& object, float delay) {
  if (delay <= 0) {
    Destroy(object);
    return;
  }
  // Due in scaled game time: a delay of 2 asked for at time 10 is met by the first EndOfFrame at
  // time 12 or later.
  delayedDestroy_.emplace_back(time_.time + delay, Ref<GameObject>(object));
}

// The mark goes on the root because DoLoadScene tests only roots, so the whole tree is kept.
void World::KeepAcrossLoads(GameObject& object) { object.transform_.root().gameObject().keepAcrossLoads_ = true; }

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroying_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

// For "A/B/C" the head is "A" and the transform search gets "B/C". The head may match an object at
// any depth, and when the rest of the path fails, the next object with that name is tried.
GameObject* World::Find(std::string_view nameOrPath) const {
  const auto slash = nameOrPath.find('/');
  const std::string_view head = nameOrPath.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->destroying_ || !o->activeInHierarchy_ || o->name_ != head) continue;
    if (slash == std::string_view::npos) return o.get();
    Transform* t = o->transform_.Find(nameOrPath.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy_ && !t->gameObject().destroying_) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->transform_.parent_) out.push_back(o.get());
  return out;
}

// --- frame -------------------------------------------------------------------

void World::Step(float dt) {
  BeginFrame(dt);
  EndOfFrame();
}

void World::BeginFrame(float dt) {
  if (dt < 0) dt = 0;
  time_.frameCount++;
  time_.unscaledDeltaTime = dt;
  // With dt 0.02 and a time scale of 0.5, deltaTime is 0.01 while the unscaled values advance by
  // 0.02.
  time_.deltaTime = dt * time_.timeScale;
  time_.unscaledTime += dt;
  time_.time += time_.deltaTime;
  time_.timeSinceLevelLoad += time_.deltaTime;
  Clock::Advance(time_.deltaTime);

  RunStarts();
  RunFixedSteps();
  RunUpdates();
  RunInvokes();
  RunRoutines(false);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Update(*this);
  RunLateUpdates();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate(*this);
}

void World::EndOfFrame() {
  RunRoutines(true);
  // Due objects join the destroy queue before ProcessDestroys, so they go in this same frame.
  // Destroy marks them, which lets the erase below drop their entries.
  for (auto& [due, obj] : delayedDestroy_)
    if (obj && due <= time_.time) Destroy(*obj);
  std::erase_if(delayedDestroy_, [&](const auto& e) { return !e.second || e.second->destroying_; });
  ProcessDestroys();
  if (pendingScene_) {
    const std::size_t index = *pendingScene_;
    // Cleared before loading, so a load requested by the new scene's hooks is kept for the next
    // frame's end.
    pendingScene_.reset();
    DoLoadScene(index);
  }
}

void World::RunStarts() {
  if (!startsPending_) return;
  // Cleared before the walk, so a component enabled during it raises the flag again. One placed
  // earlier in the list than the current index gets its Start next frame.
  startsPending_ = false;
  // Index loop: a Start may create components that start in this same pass.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->started_ || !c->enableCalled_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
}

bool World::Runs(const Component& c) {
  return c.started_ && c.enabled_ && !c.destroying_ && c.owner_ && c.owner_->activeInHierarchy_;
}

void World::RunFixedSteps() {
  // Capping what one frame adds limits how many steps a long frame can cause. With 0.015 left
  // over, a 0.03 frame and a 0.02 step, the sum 0.045 gives two steps and leaves 0.005, a fraction
  // of 0.25.
  fixedAccumulator_ += std::min(time_.deltaTime, time_.maximumDeltaTime);
  const float frameDelta = time_.deltaTime;
  const float step = time_.fixedDeltaTime;
  // A step of zero or less would never drain the accumulator.
  if (step <= 0) return;
  // Small epsilon so that 0.02 s frames give exactly one step each.
  while (fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    time_.inFixedStep = true;
    // Hooks that read deltaTime during a step see the step length; the frame's value is put back
    // after each step.
    time_.deltaTime = step;
    motion_.BeforeStep();
    for (std::size_t i = 0, n = fixedUpdaters_.size(); i < n; ++i) {
      Component* c = fixedUpdaters_[i];
      if (Runs(*c)) c->FixedUpdate();
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this);
    motion_.AfterStep();
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  motion_.SetFraction(fixedAccumulator_ / step);
}

void World::RunUpdates() {
  // The count is read once, so a component added by an Update waits for the next frame. Destroyed
  // ones stay in the list, skipped by Runs, until Compact.
  for (std::size_t i = 0, n = updaters_.size(); i < n; ++i) {
    Component* c = updaters_[i];
    if (Runs(*c)) c->Update();
  }
}

void World::RunLateUpdates() {
  for (std::size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
    Component* c = lateUpdaters_[i];
    if (Runs(*c)) c->LateUpdate();
  }
}

void World::AddSystem(System& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
  // GetSystem also remembers that a system was absent, so a newcomer must clear those answers too.
  foundSystems_.clear();
}

void World::RemoveSystem(System& system) {
  std::erase(systems_, &system);
  foundSystems_.clear();
}

// --- delayed calls -------------------------------------------------------------

void World::ScheduleInvoke(Component& target, std::string_view name, float delay, float repeat) {
  invokes_.push_back(
      {Ref<Component>(target), std::string(name), time_.time + std::max(0.0f, delay), repeat, ++invokeOrder_, false});
}

// Without a name, every delayed call of the target is cancelled.
void World::CancelInvoke(const Component& target, std::optional<std::string_view> name) {
  for (auto& e : invokes_)
    if (e.target.Raw() == &target && (!name || e.name == *name)) e.cancelled = true;
}

bool World::IsInvoking(const Component& target, std::string_view name) const {
  for (const auto& e : invokes_)
    if (!e.cancelled && e.target && e.target.Raw() == &target && e.name == name) return true;
  return false;
}

void World::RunInvokes() {
  if (invokes_.empty()) return;
  // Due calls run in the order of their due time, then of scheduling.
  std::vector<std::size_t> due;
  // Collecting indices first keeps calls scheduled during this pass out of it. New entries are
  // only appended, so the indices stay right.
  for (std::size_t i = 0; i < invokes_.size(); ++i)
    if (!invokes_[i].cancelled && invokes_[i].due <= time_.time + kTimeSlack) due.push_back(i);
  std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
    const auto& x = invokes_[a];
    const auto& y = invokes_[b];
    return x.due != y.due ? x.due < y.due : x.order < y.order;
  });
  for (std::size_t index : due) {
    // Copy out: the call may schedule more (the vector may grow).
    InvokeEntry entry = invokes_[index];
    // An earlier call in this same pass may have cancelled this one.
    if (entry.cancelled || invokes_[index].cancelled) continue;
    if (entry.repeat > 0) {
      // Advances from the due time, not from now, so repeats don't drift: due at 1.0 with a repeat
      // of 0.5 and run at 1.02, the next is due at 1.5. Each pass makes at most one call per
      // entry, so a late repeat catches up one call per frame.
      invokes_[index].due += entry.repeat;
    } else {
      // Marked before the call, so IsInvoking no longer reports this entry inside it and the
      // target may schedule the same name anew.
      invokes_[index].cancelled = true;
    }
    if (entry.target) entry.target->CallMessage(entry.name);
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || !e.target; });
}

// --- routines -----------------------------------------------------------------

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid() || owner.destroying_ || !owner.owner_->activeInHierarchy_) return {};
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = nextRoutineId_++;
  slot->handle = routine.Release();
  slot->owner = Ref<Component>(owner);
  // Both must be set before the first resume, since ChildAwaiter reads them from the promise.
  slot->handle.promise().world = this;
  slot->handle.promise().id = slot->id;
  RoutineSlot& ref = *slot;
  routines_.push_back(std::move(slot));
  const std::uint64_t id = ref.id;
  // Runs the routine at once, up to its first wait, instead of leaving it for the next pass.
  ResumeRoutine(ref);
  return RoutineId{id};
}

std::uint64_t World::StartChildRoutine(std::uint64_t parentId, Routine::Handle child) {
  Ref<Component> owner;
  for (const auto& s : routines_)
    if (s->id == parentId) owner = s->owner;
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = nextRoutineId_++;
  slot->parent = parentId;
  slot->handle = child;
  // Sharing the parent's owner means StopRoutines on that component reaches the child as well.
  slot->owner = owner;
  child.promise().world = this;
  child.promise().id = slot->id;
  RoutineSlot& ref = *slot;
  routines_.push_back(std::move(slot));
  ResumeRoutine(ref);
  return ref.done ? 0 : ref.id;
}

bool World::ResumeRoutine(RoutineSlot& slot) {
  if (slot.done || slot.stopped || !slot.handle) return false;
  // While this is set, RunRoutines neither resumes the routine again nor frees its frame.
  slot.running = true;
  slot.handle.resume();
  slot.running = false;
  if (slot.handle.done()) slot.done = true;
  return true;
}

// Follows the chain of awaited children: if 5 awaits 7 and 7 awaits 9, stopping 5 stops all three.
// Slots are only flagged, because a routine may stop itself while it is running.
void World::StopRoutine(RoutineId id) {
  if (!id) return;
  for (auto& s : routines_) {
    if (s->id != id.value || s->done) continue;
    s->stopped = true;
    // A child awaited by this routine goes with it.
    for (auto& c : routines_)
      if (c->parent == s->id) StopRoutine(RoutineId{c->id});
  }
}

void World::StopRoutines(const Component& owner) {
  for (auto& s : routines_)
    if (s->owner.Raw() == &owner) s->stopped = true;
}

// Finished slots get erased, so an id that is not found counts as not running.
bool World::RoutineRunning(RoutineId id) const {
  for (const auto& s : routines_)
    if (s->id == id.value) return !s->done && !s->stopped && s->owner;
  return false;
}

void World::RunRoutines(bool endOfFrame) {
  const std::uint64_t frame = time_.frameCount;
  // Routines started during this pass lie beyond n and are first looked at in the next one.
  for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineSlot& s = *routines_[i];
    if (s.done || s.stopped || s.running) continue;
    if (!s.owner || !s.owner->gameObject().activeInHierarchy()) {
      s.stopped = true;
      continue;
    }
    const RoutineWait& w = s.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::EndOfFrame: ready = endOfFrame; break;
      case WaitKind::None:
      case WaitKind::NextFrame: ready = !endOfFrame && frame > w.frame; break;
      // Needs both a later frame and the time, so a wait that is already over still doesn't resume
      // in its stored frame.
      case WaitKind::Seconds: ready = !endOfFrame && frame > w.frame && time_.time + kTimeSlack >= w.until; break;
      case WaitKind::Until: ready = !endOfFrame && w.predicate && w.predicate(); break;
      case WaitKind::Child: {
        // A child missing from the list has finished and been erased. That is a normal case: the
        // child's slot lies after its parent's, so a child ending in the main pass is erased after
        // the parent was checked, and the parent resumes in the end-of-frame pass.
        ready = true;
        for (const auto& c : routines_)
          if (c->id == w.child) ready = c->done || c->stopped;
        break;
      }
    }
    if (ready) ResumeRoutine(s);
  }
  // Frames end here, never while one of them is running.
  std::erase_if(routines_, [](const std::unique_ptr<RoutineSlot>& s) {
    return !s->running && (s->done || s->stopped || !s->owner);
  });
}

// --- destroy -------------------------------------------------------------------

void World::FinishComponent(Component& c) {
  if (!c.Life().Alive()) return;
  // Set before any hook runs, so nothing called from one can activate the component again.
  c.destroying_ = true;
  c.owner_->ComponentsChanged();
  StopRoutines(c);
  CancelInvoke(c, std::nullopt);
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.OnDisable();
  }
  // A component that never got Awake gets no OnDestroy either.
  if (c.awoken_) c.OnDestroy();
  c.life_.Kill();
  needsCompact_ = true;
}

void World::DestroyNow(GameObject& object) {
  if (!object.life_.Alive()) return;
  object.destroying_ = true;
  // Children first, so a parent's destroy hook still sees a consistent tree.
  std::vector<Transform*> children = object.transform_.children_;
  for (Transform* child : children) DestroyNow(child->gameObject());
  for (std::size_t i = 0; i < object.components_.size(); ++i) FinishComponent(*object.components_[i]);
  // Systems are told while the object is still attached to its parent and its components, though
  // finished, are still in memory.
  for (System* s : systems_) s->OnObjectDestroyed(*this, object);
  object.transform_.DetachFromParent();
  object.life_.Kill();
  needsCompact_ = true;
}

void World::ProcessDestroys() {
  // Destroy hooks may queue further destroys, so this repeats until both queues are empty. Each
  // batch is moved out first, leaving the hooks a fresh list to append to.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (Component* c : comps) FinishComponent(*c);
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (GameObject* o : objs) DestroyNow(*o);
  }
  // Freeing waits until the queues are drained, since they hold raw pointers that may name
  // something already finished.
  Compact();
}

// The raw pointer lists must be purged first: their test reads the components, which are freed
// further down with the objects that own them.
void World::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  auto dead = [](Component* c) { return !c->Life().Alive(); };
  std::erase_if(components_, dead);
  std::erase_if(updaters_, dead);
  std::erase_if(fixedUpdaters_, dead);
  std::erase_if(lateUpdaters_, dead);
  std::erase_if(pendingAwake_, dead);
  std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.target; });
  for (auto& o : objects_) {
    if (!o->life_.Alive()) continue;
    if (std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->Life().Alive(); }) > 0)
      o->ComponentsChanged();
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->life_.Alive(); });
}

// --- scenes --------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) {
  // Registering a known name swaps its builder and keeps its build index.
  for (auto& s : scenes_)
    if (s.name == name) {
      s.builder = std::move(builder);
      return;
    }
  scenes_.push_back({std::move(name), std::move(builder)});
}

bool World::HasScene(std::string_view name) const {
  return std::any_of(scenes_.begin(), scenes_.end(), [&](const SceneEntry& s) { return s.name == name; });
}

void World::LoadScene(std::string_view name) {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) {
      // A later request replaces an earlier one, so only the last scene asked for in a frame is
      // loaded.
      pendingScene_ = i;
      return;
    }
  Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
}

void World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such scene");
    return;
  }
  pendingScene_ = static_cast<std::size_t>(buildIndex);
}

void World::LoadSceneNow(std::string_view name) {
  LoadScene(name);
  if (!pendingScene_) return;
  const std::size_t index = *pendingScene_;
  // Cleared so that EndOfFrame doesn't load the same scene a second time.
  pendingScene_.reset();
  DoLoadScene(index);
}

int World::activeSceneIndex() const {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == activeScene_) return static_cast<int>(i);
  return -1;
}

void World::DoLoadScene(std::size_t index) {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeSceneUnload(*this);
  for (GameObject* o : RootObjects())
    if (!o->keepAcrossLoads_) DestroyNow(*o);
  // Finishes whatever was queued before the load or by the destroy hooks, so none of it is left
  // when the builder runs.
  ProcessDestroys();
  Compact();
  time_.timeSinceLevelLoad = 0;
  activeScene_ = scenes_[index].name;
  // Copy: a builder may register scenes.
  const SceneBuilder builder = scenes_[index].builder;
  {
    // The scope closes before sceneLoaded fires, so listeners meet components that have had Awake
    // and OnEnable, but not yet the Start that the next RunStarts gives them.
    BuildScope scope(*this);
    if (builder) builder(*this);
  }
  sceneLoaded.Invoke(activeScene_);
}

// --- templates -------------------------------------------------------------------

void World::RegisterTemplate(std::string path, TemplateBuilder builder) {
  templates_[std::move(path)] = std::move(builder);
}

bool World::HasTemplate(std::string_view path) const { return templates_.find(path) != templates_.end(); }

Ref<GameObject> World::Instantiate(std::string_view path, Transform* parent) {
  auto it = templates_.find(path);
  if (it == templates_.end()) {
    Log::Error("Template '" + std::string(path) + "' is missing");
    return {};
  }
  // Stays open until return, so Awake sees the object already under its parent.
  BuildScope scope(*this);
  GameObject& o = it->second(*this);
  if (parent) o.transform().SetParent(parent, false);
  return Ref<GameObject>(o);
}

Ref<GameObject> World::Instantiate(std::string_view path, Vec3 position, Quat rotation, Transform* parent) {
  auto it = templates_.find(path);
  if (it == templates_.end()) {
    Log::Error("Template '" + std::string(path) + "' is missing");
    return {};
  }
  BuildScope scope(*this);
  GameObject& o = it->second(*this);
  if (parent) o.transform().SetParent(parent, false);
  // The pose is set after the parent, so the change of parent can't disturb it, and within the
  // scope, so Awake can read it.
  o.transform().SetPosition(position);
  o.transform().SetRotation(rotation);
  return Ref<GameObject>(o);
}

World::BuildScope::BuildScope(World& w) : world_(w) { ++world_.buildDepth_; }

World::BuildScope::~BuildScope() {
  // Only the outermost scope wakes components. A template instantiated by a scene builder takes
  // the depth from 1 to 2 and back to 1, and its components wait for the scene.
  if (--world_.buildDepth_ > 0) return;
  // Take the list first: an Awake that builds more objects starts a scope of
  // its own, which must not touch the list this one is walking.
  std::vector<Component*> pending = std::move(world_.pendingAwake_);
  world_.pendingAwake_.clear();
  // An earlier Awake in this list may have switched an object off; its components are passed over
  // and get Awake when it is switched on.
  for (Component* c : pending)
    if (c->Life().Alive() && c->owner_->activeInHierarchy_) world_.Activate(*c);
}

// --- quit ----------------------------------------------------------------------

void World::Quit() {
  if (quit_) return;
  // Set before the hooks, so a Quit called from one of them returns at once.
  quit_ = true;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->Life().Alive() && c->awoken_) c->OnApplicationQuit();
  }
}

}  // namespace eng
