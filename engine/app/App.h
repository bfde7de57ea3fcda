#pragma once
// The game's main loop. One App owns the world and the engine's systems
// (UI, input, rendering) and runs the mode the flags ask for:
//
//   window      a portrait window (the 720 x 1280 logical screen scaled to
//               fit, letterboxed, resizable, high-DPI aware), vsync, each
//               frame as long as the display took (FrameClock); losing
//               focus pauses the world (focusChanged(false) lets the game
//               mute); closing it quits cleanly, as SIGTERM does
//   --headless  the same frames at a fixed 1/60 s (1/N s with --fps N),
//               nothing drawn
//   --script F  the command script of ScriptDriver, headless
//   --screenshot FILE [--frames N]  N frames drawn by the software renderer
//               (no window needed), the last one saved as a PNG
//
// Without a display the window mode reports the reason through onNoDisplay
// and runs headless instead.
#include <functional>
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/ScriptDriver.h"
#include "engine/core/ListenerList.h"

namespace eng {

class InputSystem;
class RenderSystem;
class StoreLock;
class UiSystem;
class World;

class App {
 public:
  // Registers the game's scenes and templates; returns the first scene.
  using Setup = std::function<std::string(World&)>;

  explicit App(AppOptions options, std::string title = "Stowaway");
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  World& world() { return *world_; }
  InputSystem& input() { return *input_; }
  RenderSystem& render() { return *render_; }
  UiSystem& ui() { return *ui_; }
  HeadlessRunner& runner() { return *runner_; }
  // The script driver's hooks (ads, dump state, extra commands) can be set
  // before Run.
  ScriptDriver& script() { return *script_; }
  const AppOptions& options() const { return options_; }
  static constexpr float kFrameTime = 1.0f / 60.0f;

  // false when the window loses focus (the world pauses), true when it is back.
  ListenerList<bool> focusChanged;
  // Called with the reason when a window was wanted but cannot be shown,
  // before the game runs headless instead.
  std::function<void(App&, const std::string& reason)> onNoDisplay;
  // Called once the first scene is loaded, before the mode runs.
  std::function<void(App&)> onStarted;

  // Opens the store in --data-dir (or the default directory) and makes it
  // the process's store. Returns false, after saying so in the log, when
  // another game already runs on that directory: the caller then exits
  // without touching the save.
  bool InstallStore();

  // Loads the first scene and runs; returns the process's exit code. What
  // is left unsaved gets one last try as it ends (ProgressKeeper).
  int Run(const Setup& setup);

 private:
  int RunModes(const Setup& setup);
  int RunHeadless();
  int RunScreenshot();
  int RunWindow();
  // Plays in a window; false (having said why) when none can be made.
  bool RunWindowed();
  bool SaveScreenshot();

  AppOptions options_;
  std::string title_;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<World> world_;
  std::unique_ptr<HeadlessRunner> runner_;
  std::unique_ptr<ScriptDriver> script_;
  std::unique_ptr<StoreLock> storeLock_;
};

}  // namespace eng
