// Stowaway: the game's executable.
#include <cstdio>
#include <cstring>
#include <string>

#include "Game.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

int main(int argc, char** argv) {
  int frames = 60;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
  eng::World world;
  const char* first = game::Register(world);
  world.LoadSceneNow(first);
  std::printf("%s: no window yet, running the first scene headless for %d frames\n", game::kTitle, frames);
  for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
  return 0;
}
