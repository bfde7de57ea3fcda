// With a GPU renderer (OpenGL, on SDL's off-screen video driver), a warm
// frame uploads no texture and rasterises no text: sprites, texts and the
// ground's tiles are made once and reused, on the start screen and in play.
// Counted over warm frames of the real game, not timed.
#include <SDL.h>

// The leak checker's interface exists only in a build with the sanitizer.
#if defined(__SANITIZE_ADDRESS__)
#define STOWAWAY_HAVE_LSAN_INTERFACE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define STOWAWAY_HAVE_LSAN_INTERFACE 1
#endif
#endif
#ifdef STOWAWAY_HAVE_LSAN_INTERFACE
#include <sanitizer/lsan_interface.h>
#endif

#include "Level/UiManager.h"
#include "engine/render/GroundCache.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "game_fixture.h"

namespace {

// Mesa's GL driver, loaded and unloaded with the renderer, keeps a few hundred
// small allocations it never frees; they are the driver's, not the game's
// (every other test checks the game's), and the leak check would report them
// against this test. Allocations made while the GL renderer lives are ignored.
void IgnoreDriverAllocations(bool ignore) {
#ifdef STOWAWAY_HAVE_LSAN_INTERFACE
  if (ignore) {
    __lsan_disable();
  } else {
    __lsan_enable();
  }
#else
  (void)ignore;
#endif
}

class GpuFramesTest : public gametest::GameFixture {
 protected:
  SDL_Window* window = nullptr;
  SDL_Renderer* gpu = nullptr;
  eng::RenderSystem* render = nullptr;
  bool videoStarted = false;
  bool driverIgnored = false;

  void SetUp() override {
    GameFixture::SetUp();
    IgnoreDriverAllocations(true);
    driverIgnored = true;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      if (SDL_VideoInit("offscreen") != 0) GTEST_SKIP() << "no off-screen video: " << SDL_GetError();
      videoStarted = true;
    }
    window = SDL_CreateWindow("gpu frames", 0, 0, eng::Screen::kWidth, eng::Screen::kHeight,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (window) gpu = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info;
    if (!gpu || SDL_GetRendererInfo(gpu, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0)
      GTEST_SKIP() << "no GPU renderer here: " << SDL_GetError();
    render = world().GetSystem<eng::RenderSystem>();
    ASSERT_TRUE(render);
    render->SetRenderer(gpu);
  }
  void TearDown() override {
    if (render) render->SetRenderer(nullptr);
    if (gpu) SDL_DestroyRenderer(gpu);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_VideoQuit();
    if (driverIgnored) IgnoreDriverAllocations(false);
    GameFixture::TearDown();
  }

  struct Counts {
    std::uint64_t uploads, texts, tiles;
  };
  Counts Now() {
    return {render->textures().made() + render->painter().solidsMade(), render->textCache().rasterizations(),
            render->ground().tilesPainted()};
  }
  void Drawn(int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      render->Render(world());
      SDL_RenderPresent(gpu);
    }
  }
  // Over `n` warm frames nothing is uploaded, rasterised or painted again.
  void ExpectWarm(int n, const char* where) {
    const Counts before = Now();
    Drawn(n);
    const Counts after = Now();
    EXPECT_EQ(after.uploads - before.uploads, 0u) << where << ": textures uploaded";
    EXPECT_EQ(after.texts - before.texts, 0u) << where << ": texts rasterised";
    EXPECT_EQ(after.tiles - before.tiles, 0u) << where << ": ground tiles painted";
  }
};

TEST_F(GpuFramesTest, WarmFramesUploadNothingAndRasteriseNoText) {
  Load("Level_6");
  Drawn(40);
  const Counts cold = Now();
  EXPECT_GT(cold.uploads, 0u) << "the first frames made the sprites' textures";
  EXPECT_GT(cold.texts, 0u);
  EXPECT_GT(cold.tiles, 0u) << "the ground is cached on the GPU too";
  ExpectWarm(40, "the start screen");

  ASSERT_TRUE(UiManager::instance);
  UiManager::instance->play();
  // Long enough for the arrows to every crewmate out of sight to have shown.
  Drawn(120);
  ExpectWarm(60, "in play");
}

}  // namespace
