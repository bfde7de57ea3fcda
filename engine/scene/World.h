#pragma once
// The running game world: owns every scene object, runs the frame, keeps the
// registered scenes and templates, the routines and the delayed calls.
//
// One frame, in order:
//   1. Start for components that are active and enabled and have not started
//   2. physics steps (0.02 s each, accumulated from frame time): FixedUpdate,
//      the systems' fixed step, then trigger and collision contacts; the
//      motion blend keeps the tracked poses before and after each step
//   3. Update
//   4. delayed calls that are due, then routines whose wait ended
//   5. the systems' update (animators, tweens, navigation, audio)
//   6. LateUpdate, then the systems' late update
//   (the app draws here)
//   7. EndOfFrame(): end-of-frame routines, destroys, then a pending scene load
//
// Objects built inside a BuildScope (templates, scenes) receive Awake and
// OnEnable once the whole build is in place, so their components can find one
// another; outside one they receive them as they are added.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/ListenerList.h"
#include "engine/core/Verify.h"
#include "engine/scene/ChangeStamp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MotionBlend.h"
#include "engine/scene/Time.h"

namespace eng {

// Engine modules (physics, navigation, animation, tweens, audio) plug into
// the frame through this interface.
class System {
 public:
  virtual ~System() = default;
  virtual void FixedStep(World&) {}
  virtual void Update(World&) {}
  virtual void LateUpdate(World&) {}
  // Before the old scene's objects are destroyed on a scene load.
  virtual void BeforeSceneUnload(World&) {}
  // A scene object is about to be deleted (at the end of the frame).
  virtual void OnObjectDestroyed(World&, GameObject&) {}
};

using SceneBuilder = std::function<void(World&)>;
using TemplateBuilder = std::function<GameObject&(World&)>;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects ---------------------------------------------------------------
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Takes effect at the end of the frame; children go with their parent.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void Destroy(GameObject& object, float delay);
  void KeepAcrossLoads(GameObject& object);

  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Active object by name, or by path "Root/Child/Grandchild".
  GameObject* Find(std::string_view nameOrPath) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> RootObjects() const;

  // --- frame -----------------------------------------------------------------
  // Runs one whole frame of `dt` real seconds (steps 1 to 7 above).
  void Step(float dt);
  // Steps 1 to 6; EndOfFrame() finishes the frame (the app draws in between).
  void BeginFrame(float dt);
  void EndOfFrame();
  const Time& time() const { return time_; }
  Time& mutableTime() { return time_; }
  // Where what the physics steps move is drawn between steps.
  MotionBlend& motion() { return motion_; }
  const MotionBlend& motion() const { return motion_; }

  void AddSystem(System& system);
  void RemoveSystem(System& system);
  template <class T>
  T* GetSystem() const;

  // --- scenes ----------------------------------------------------------------
  // Scenes get build indices in the order they are registered.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  // Loads at the end of the frame. Unknown names log an error and do nothing.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  // Loads at once (before the first frame, or from tests).
  void LoadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneIndex() const;
  ListenerList<const std::string&> sceneLoaded;

  // --- templates -------------------------------------------------------------
  void RegisterTemplate(std::string path, TemplateBuilder builder);
  bool HasTemplate(std::string_view path) const;
  // Clones the template under `parent` (world pose given); absent when the
  // template is missing.
  Ref<GameObject> Instantiate(std::string_view path, Transform* parent = nullptr);
  Ref<GameObject> Instantiate(std::string_view path, Vec3 position, Quat rotation, Transform* parent = nullptr);

  // Groups creation so Awake and OnEnable run once the whole group exists.
  class BuildScope {
   public:
    explicit BuildScope(World& w);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };

  // --- routines and delayed calls ---------------------------------------------
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  bool RoutineRunning(RoutineId id) const;
  void ScheduleInvoke(Component& target, std::string_view name, float delay, float repeat);
  void CancelInvoke(const Component& target, std::optional<std::string_view> name);
  bool IsInvoking(const Component& target, std::string_view name) const;
  // Starts a child routine for Routine::ChildAwaiter; returns its id or 0 when it
  // ended at once.
  std::uint64_t StartChildRoutine(std::uint64_t parentId, Routine::Handle child);

  // --- quit ------------------------------------------------------------------
  // Calls OnApplicationQuit on every component and marks the world as done.
  void Quit();
  bool quitRequested() const { return quit_; }

  // Changes of the transforms (and of their objects' layers) that asked to
  // report them (Transform::ReportChangesToWorld), counted.
  std::uint64_t reportedChanges() const { return reportedChanges_.value(); }
  void NoteReportedChange() { reportedChanges_.Bump(); }
  // Changes of the UI rectangles' shape that reach rectangles elsewhere: a
  // new parent, a rectangle shown, hidden, coming or going (see RectTransform).
  ChangeCount& rectChanges() { return rectChanges_; }

  // --- lifecycle plumbing used by GameObject and Component ---------------------
  void OnComponentAdded(Component& c);
  void OnActiveChanged(GameObject& object);
  void OnEnabledChanged(Component& c);

 private:
  struct RoutineSlot;
  struct InvokeEntry;
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };

  void RunStarts();
  void RunFixedSteps();
  // Whether a started component gets its per-frame hook now: isActiveAndEnabled
  // read in place, the loops calling it for every component every frame.
  static bool Runs(const Component& c);
  void RunUpdates();
  void RunLateUpdates();
  void RunInvokes();
  void RunRoutines(bool endOfFrame);
  void ProcessDestroys();
  void DoLoadScene(std::size_t index);
  void Activate(Component& c);
  void RefreshHierarchy(GameObject& object, bool parentActive);
  void MarkDestroy(GameObject& object);
  void DestroyNow(GameObject& object);
  void FinishComponent(Component& c);
  void Compact();
  bool ResumeRoutine(RoutineSlot& slot);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order, for Start
  std::vector<Component*> updaters_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> pendingAwake_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<std::pair<double, Ref<GameObject>>> delayedDestroy_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  std::vector<InvokeEntry> invokes_;
  std::vector<System*> systems_;
  // GetSystem's answers by type, absent ones too, until a system joins or
  // leaves: sounds and controls ask for their system many times a frame.
  struct FoundSystem {
    const std::type_info* type;
    System* system;
  };
  mutable std::vector<FoundSystem> foundSystems_;
  std::vector<SceneEntry> scenes_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  std::optional<std::size_t> pendingScene_;
  std::string activeScene_;
  Time time_;
  MotionBlend motion_;
  double fixedAccumulator_ = 0;
  std::uint64_t nextRoutineId_ = 1;
  std::uint64_t invokeOrder_ = 0;  // ties between calls due at the same moment go by scheduling
  ChangeCount reportedChanges_;
  ChangeCount rectChanges_;
  int buildDepth_ = 0;
  bool needsCompact_ = false;
  bool startsPending_ = false;
  bool quit_ = false;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : objects_) {
    if (o->destroying() || (!includeInactive && !o->activeInHierarchy())) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& o : objects_) {
    if (o->destroying() || (!includeInactive && !o->activeInHierarchy())) continue;
    o->GetComponents<T>(out);
  }
  return out;
}

template <class T>
T* World::GetSystem() const {
  auto search = [this]() -> T* {
    for (System* s : systems_)
      if (T* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  };
  const std::type_info* type = &typeid(T);
  for (const FoundSystem& f : foundSystems_)
    if (f.type == type) {
      VerifyKept("system found by type", static_cast<T*>(f.system), search());
      return static_cast<T*>(f.system);
    }
  T* found = search();
  foundSystems_.push_back({type, found});
  return found;
}

}  // namespace eng
