#include "engine/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "engine/app/BrowserFrames.h"
#include "engine/app/Display.h"
#include "engine/app/FrameClock.h"
#include "engine/app/ProgressKeeper.h"
#include "engine/app/WindowPlacement.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Store.h"
#include "engine/core/StoreLock.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace eng {

App::App(AppOptions options, std::string title)
    : options_(std::move(options)),
      title_(std::move(title)),
      render_(std::make_unique<RenderSystem>()),
      ui_(std::make_unique<UiSystem>()),
      world_(std::make_unique<World>()) {
  input_ = std::make_unique<InputSystem>(*world_);
  runner_ =
      std::make_unique<HeadlessRunner>(*world_, options_.fps ? 1.0f / static_cast<float>(*options_.fps) : kFrameTime);
  script_ = std::make_unique<ScriptDriver>(*world_, *input_, *runner_);
  // Layout first, so drawing and pointers see this frame's rectangles.
  world_->AddSystem(*ui_);
  world_->AddSystem(*input_);
  world_->AddSystem(*render_);
}

App::~App() {
  // The world goes first: its objects report to the systems as they go.
  script_.reset();
  runner_.reset();
  world_.reset();
  render_->SetRenderer(nullptr);
}

bool App::InstallStore() {
  const std::string dir = options_.dataDir.empty() ? DefaultDataDirectory() : options_.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string lockProblem;
  const StoreLock::Result lock = StoreLock::Acquire(dir, storeLock_, &lockProblem);
  if (lock == StoreLock::Result::HeldElsewhere) {
    const std::string line = "Another game is already running with the data directory " + dir +
                             "; only one can use a save at a time, so this one exits";
    Log::Error(line);
    // A player who started the game from a desktop sees no terminal.
    const bool windowed = !options_.headless && options_.script.empty() && options_.screenshot.empty();
    if (windowed && DisplayAvailable())
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title_.c_str(), line.c_str(), nullptr);
    return false;
  }
  // Without the lock a second game could write the same save: play on it
  // read-only (the save notice tells the player) rather than risk it.
  Prefs::Install(lock == StoreLock::Result::Acquired ? Store::Open(dir) : Store::OpenReadOnly(dir, lockProblem));
  ProgressKeeper::Watch(Prefs::Get());
  return true;
}

int App::Run(const Setup& setup) {
  for (const std::string& e : options_.errors) std::cerr << e << "\n";
  if (!options_.errors.empty()) return 2;
  ProgressKeeper::CatchQuitSignals();
  const int rc = RunModes(setup);
  // However the game ended: the window closed, the script or the frames
  // done, a quit signal.
  ProgressKeeper::AtQuit();
  return rc;
}

int App::RunModes(const Setup& setup) {
  if (options_.seed) Random::Seed(*options_.seed);
  const std::string first = setup ? setup(*world_) : std::string();
  if (!world_->HasScene(first)) {
    std::cerr << "The first scene \"" << first << "\" is not registered\n";
    return 2;
  }
  world_->LoadSceneNow(first);
  if (onStarted) onStarted(*this);

  if (!options_.script.empty()) {
    // Scripts print only what they dump, and their errors.
    Log::SetQuiet(true);
    int rc = script_->RunFile(options_.script, std::cout, std::cerr);
    if (!options_.screenshot.empty() && !SaveScreenshot()) rc = 1;
    return rc;
  }
  if (!options_.screenshot.empty()) return RunScreenshot();
  if (options_.headless) return RunHeadless();
  std::string why;
  if (!DisplayAvailable(&why)) {
    if (onNoDisplay)
      onNoDisplay(*this, why);
    else
      std::cerr << "No display (" << why << "): running headless.\n";
    return RunHeadless();
  }
  return RunWindow();
}

int App::RunHeadless() {
  if (options_.frames)
    runner_->RunFrames(*options_.frames);
  else
    while (!world_->quitRequested()) runner_->Frame();
  return 0;
}

bool App::SaveScreenshot() {
  auto target = SoftwareTarget::Create(Screen::kWidth, Screen::kHeight);
  if (!target) return false;
  render_->SetRenderer(target->renderer());
  render_->Render(*world_);
  const bool ok = target->SavePng(options_.screenshot);
  render_->SetRenderer(nullptr);
  if (!ok) std::cerr << "Cannot save the screenshot " << options_.screenshot << "\n";
  return ok;
}

int App::RunScreenshot() {
  auto target = SoftwareTarget::Create(Screen::kWidth, Screen::kHeight);
  if (!target) return 1;
  render_->SetRenderer(target->renderer());
  runner_->SetDrawHook([this] { render_->Render(*world_); });
  const int frames = std::max(1, options_.frames.value_or(1));
  runner_->RunFrames(frames);
  runner_->SetDrawHook(nullptr);
  // A world that quit early still leaves its last drawn frame.
  if (render_->framesDrawn() == 0) render_->Render(*world_);
  const bool ok = target->SavePng(options_.screenshot);
  render_->SetRenderer(nullptr);
  if (!ok) {
    std::cerr << "Cannot save the screenshot " << options_.screenshot << "\n";
    return 1;
  }
  return 0;
}

namespace {

// A saved placement is used only while some display still shows a good part
// of it (a monitor may have been unplugged since).
bool OnSomeDisplay(const WindowPlacement& p) {
  const SDL_Rect window{p.x, p.y, p.width, p.height};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect display, seen;
    if (SDL_GetDisplayBounds(i, &display) == 0 && SDL_IntersectRect(&window, &display, &seen) && seen.w >= 100 &&
        seen.h >= 100)
      return true;
  }
  return false;
}

// Owners of what a window run makes (see App::RunWindowed).
struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
using WindowOwner = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererOwner = std::unique_ptr<SDL_Renderer, RendererDeleter>;

// SDL subsystems started for as long as this lives.
class Subsystems {
 public:
  explicit Subsystems(Uint32 flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
  ~Subsystems() {
    if (flags_ != 0) SDL_QuitSubSystem(flags_);
  }
  Subsystems(const Subsystems&) = delete;
  Subsystems& operator=(const Subsystems&) = delete;
  bool started() const { return flags_ != 0; }

 private:
  Uint32 flags_;
};

// Runs its function when it goes.
template <class F>
class AtExit {
 public:
  explicit AtExit(F f) : f_(std::move(f)) {}
  ~AtExit() { f_(); }
  AtExit(const AtExit&) = delete;
  AtExit& operator=(const AtExit&) = delete;

 private:
  F f_;
};

}  // namespace

int App::RunWindow() {
  // Headless only once all that the attempt made is let go.
  return RunWindowed() ? 0 : RunHeadless();
}

bool App::RunWindowed() {
  // What the run makes is held by owners, let go in the reverse order of
  // making however the run ends: the renderer is detached and destroyed,
  // then the window, the controllers closed, the subsystems quit.
  const Subsystems video(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (!video.started()) {
    std::cerr << "Video does not start (" << SDL_GetError() << "): running headless.\n";
    return false;
  }
  // Controllers are welcome but not needed: without the subsystem the game plays on.
  const Subsystems controllers(SDL_INIT_GAMECONTROLLER);
  if (!controllers.started()) Log::Info(std::string("No game controllers: ") + SDL_GetError());
  const AtExit closeControllers([this] { input_->CloseControllers(); });
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Portrait, as large as the display comfortably allows.
  int h = Screen::kHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) h = std::min(h, usable.h * 9 / 10);
  h = std::max(h, 320);
  const std::string dataDir = options_.dataDir.empty() ? DefaultDataDirectory() : options_.dataDir;
  // Where the player left the window last time, else in the middle.
  WindowPlacement placed{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, h * Screen::kWidth / Screen::kHeight, h,
                         false};
  if (auto saved = WindowPlacement::Load(dataDir); saved && OnSomeDisplay(*saved)) placed = *saved;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (placed.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const WindowOwner owned(SDL_CreateWindow(title_.c_str(), placed.x, placed.y, placed.width, placed.height, flags));
  SDL_Window* const window = owned.get();
  if (!window) {
    std::cerr << "No window (" << SDL_GetError() << "): running headless.\n";
    return false;
  }
  // The windowed place and size, kept up to date while not fullscreen, so a
  // game that quits fullscreen still remembers the window under it.
  WindowPlacement windowed = placed;
  auto noteWindowed = [&] {
    if (SDL_GetWindowFlags(window) &
        (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
      return;
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.width, &windowed.height);
    // SDL reads the inside's corner, and a window manager places the frame
    // where it is asked: keep the frame's corner, or the window would creep
    // by its title bar at every start.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) {
      windowed.x -= left;
      windowed.y -= top;
    }
  };
  noteWindowed();
  auto toggleFullscreen = [&] {
    const bool on = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    if (on) noteWindowed();
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
      Log::Warning(std::string("Fullscreen cannot be switched: ") + SDL_GetError());
  };
  RendererOwner rendererOwned(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!rendererOwned) rendererOwned.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  SDL_Renderer* const renderer = rendererOwned.get();
  if (!renderer) {
    std::cerr << "No renderer (" << SDL_GetError() << "): running headless.\n";
    return false;
  }
  SDL_RendererInfo info;
  const bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  SDL_RenderSetLogicalSize(renderer, Screen::kWidth, Screen::kHeight);
  render_->SetRenderer(renderer);
  const AtExit detachRenderer([this] { render_->SetRenderer(nullptr); });

  bool focused = true;
  bool held = false;  // by the browser's page: paused as if out of focus until it lets go
  bool minimized = false;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  auto seconds = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
  FrameClock clock;
  clock.Restart(seconds());
  int frames = 0;
  auto setFocus = [&](bool on) {
    if (focused == on) return;
    focused = on;
    Log::Info(on ? "The window has focus again; the game goes on" : "The window lost focus; the game pauses");
    if (!on) input_->ReleaseAll();
    focusChanged.Invoke(on);
    clock.Restart(seconds());  // the pause is not game time
  };

  // One frame; false once the game quits or the frame limit is reached.
  auto frame = [&]() -> bool {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT) {
        world_->Quit();
      } else if (ev.type == SDL_WINDOWEVENT) {
        // The window may have lost its picture (resized, shown again): the
        // next frame is drawn even if nothing in it changed.
        render_->ForgetLastFrame();
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST: setFocus(false); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: setFocus(!held); break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimized = true;
            setFocus(false);
            break;
          case SDL_WINDOWEVENT_RESTORED: minimized = false; break;
          case SDL_WINDOWEVENT_MOVED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: noteWindowed(); break;
          default: break;
        }
      } else if (ev.type == SDL_KEYDOWN && ev.key.keysym.scancode == SDL_SCANCODE_F11) {
        if (!ev.key.repeat) toggleFullscreen();
      } else {
        input_->HandleEvent(ev);
      }
    }
    if (world_->quitRequested()) return false;
    // A paused turn counts as a frame of --frames too, or a run without
    // focus would never end.
    const bool lastFrame = options_.frames && ++frames >= *options_.frames;
    if (!focused || minimized) {
#ifndef __EMSCRIPTEN__
      SDL_WaitEventTimeout(nullptr, 100);
#endif
      ProgressKeeper::AfterFrame(*world_);
      return !lastFrame;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    world_->BeginFrame(clock.Tick(static_cast<double>(now) / freq));
    render_->Render(*world_);
    SDL_RenderPresent(renderer);
    world_->EndOfFrame();
    ProgressKeeper::AfterFrame(*world_);
#ifndef __EMSCRIPTEN__
    if (!vsync) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
      if (spent < kFrameTime) SDL_Delay(static_cast<Uint32>((kFrameTime - spent) * 1000.0));
    }
#endif
    return !lastFrame;
  };
#ifdef __EMSCRIPTEN__
  // The browser calls each frame from its own loop (on its display's
  // refresh); this never returns, and what main keeps on its stack stays.
  (void)vsync;
  SetBrowserCommands([this](const std::string& line) {
    // Only questions: the frames are the browser's to run, so nothing that moves the game on.
    if (line.rfind("dump ", 0) != 0) return std::string("error: only dump commands are answered here\n");
    std::ostringstream out;
    std::string error;
    if (!script_->Execute(line, out, error)) return "error: " + error + "\n";
    return out.str();
  });
  SetBrowserHold([&](bool on) {
    held = on;
    setFocus(!on);
  });
  RunBrowserFrames(frame);
#endif
  while (frame()) {
  }
  noteWindowed();
  windowed.fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!windowed.Save(dataDir)) Log::Warning("Cannot keep the window's placement in " + dataDir);
  return true;
}

}  // namespace eng
