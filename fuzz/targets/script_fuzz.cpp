// Script lines for the scripted driver, on a small world that has quit, so
// `frames` and `seconds` are read and checked but run nothing.
#include <sstream>

#include "FuzzSupport.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/ScriptDriver.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Launch();
  eng::World world;
  eng::InputSystem input(world);
  eng::HeadlessRunner runner(world);
  eng::ScriptDriver driver(world, input, runner);
  world.AddSystem(input);
  world.RegisterScene("Deck", [](eng::World& w) { w.CreateObject("Crewmate"); });
  world.LoadSceneNow("Deck");
  world.Quit();
  eng::Prefs::Get().SetString("PlayerData", "{\"name\":\"\xff\"}");
  std::istringstream in{std::string(fuzz::Text(data, size))};
  std::ostringstream out, err;
  driver.Run(in, out, err);
  world.RemoveSystem(input);
  return 0;
}
