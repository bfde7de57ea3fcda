// Costs of the engine core: a frame of many objects, template clones, listener
// invokes and store saves.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/core/ListenerList.h"
#include "engine/core/Store.h"
#include "engine/scene/World.h"

namespace {

// Gives each object real work per frame: it adds the frame's deltaTime to its angle and writes
// that to its local x, so the transform is set on every update and not just read.
struct Spinner : eng::Component {
  float angle = 0;
  void Update() override {
    angle += world().time().deltaTime;
    transform().SetLocalPosition({angle, 0, 0});
  }
};

void BM_FrameOf1000Objects(benchmark::State& state) {
  eng::World world;
  for (int i = 0; i < 1000; ++i) world.CreateObject("o" + std::to_string(i)).AddComponent<Spinner>();
  // Steps once outside the timed loop, so that the first frame of the new objects is not counted.
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  // The 1000 must match the number of objects created above, or the reported rate per object is
  // wrong.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Objects);

void BM_CloneAndDestroyTemplate(benchmark::State& state) {
  eng::World world;
  // A root with a Spinner and three children under its transform, so one clone stands for four
  // objects.
  world.RegisterTemplate("Crate", [](eng::World& w) -> eng::GameObject& {
    eng::GameObject& root = w.CreateObject("Crate");
    root.AddComponent<Spinner>();
    for (int i = 0; i < 3; ++i) w.CreateObject("part", &root.transform());
    return root;
  });
  for (auto _ : state) {
    eng::Ref<eng::GameObject> o = world.Instantiate("Crate", {1, 0, 1}, eng::Quat::Identity());
    world.Destroy(*o);
    // No Step runs in this loop, so the end of the frame is called by hand and its cost is timed
    // with the clone and the destroy.
    world.EndOfFrame();
  }
}
BENCHMARK(BM_CloneAndDestroyTemplate);

void BM_InvokeTenListeners(benchmark::State& state) {
  eng::ListenerList<int> list;
  int sum = 0;
  for (int i = 0; i < 10; ++i) list.Add([&sum](int v) { sum += v; });
  for (auto _ : state) {
    list.Invoke(1);
    // Keeps the compiler from dropping the listeners' additions, as nothing else reads the sum.
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_InvokeTenListeners);

void BM_StoreSave10kString(benchmark::State& state) {
  // The process id keeps runs at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("stowaway-bench-" + std::to_string(::getpid()));
  {
    // Declared in an inner block so that this handle is gone before remove_all deletes the
    // directory.
    auto store = eng::Store::Open(dir.string());
    std::string value(10 * 1024, 'x');
    int n = 0;
    for (auto _ : state) {
      value[static_cast<std::size_t>(n++ % 1024)] = 'y';
      store->SetString("PlayerData", value);
      store->Save();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreSave10kString)->Unit(benchmark::kMicrosecond);

}  // namespace
