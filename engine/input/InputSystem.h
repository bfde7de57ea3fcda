#pragma once
// Pointers, keys and the joystick axes of one world. Real input (SDL mouse,
// finger and key events) and programmatic input (the headless runner, the
// script driver, the autoplay bot) go through the same calls, so they meet the
// same routing: a press goes to the topmost UI element under it that accepts
// it (see engine/ui/PointerEvents.h), and only when none takes it to the
// joystick under it.
//
// Positions are logical screen pixels, origin at the bottom-left, y up. The
// mouse is pointer -1, fingers are 0, 1, ... in the order they touch; the
// programmatic calls default to pointer 0.
//
// Game controllers (SDL's game controller API) are opened as they are plugged
// in and closed as they are pulled out: the left stick (and the d-pad, as the
// arrow keys) steers the joystick, A or Start is the main action, B or Back
// the back action. The keyboard's Enter and Space are the main action and
// Escape the back action. Tab and Shift+Tab (a controller's shoulder buttons)
// are the next and previous actions, and the arrow keys and the d-pad, besides
// steering, the four direction actions: what walks a menu's buttons. What an
// action does on the screen shown is the game's to say (actionHandler); it
// presses through the same pointer calls.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiRaycaster.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class GameObject;
class Joystick;

class InputSystem : public System {
 public:
  enum class Key { Left, Right, Up, Down };
  enum class Action { Main, Back, Next, Previous, Left, Right, Up, Down };
  static constexpr int kMousePointer = -1;
  // Movement before a press turns into a drag, in pixels.
  float dragThreshold = 10;

  explicit InputSystem(World& world);
  ~InputSystem() override;

  void InjectPointerDown(Vec2 screen, int pointerId = 0);
  void InjectPointerMove(Vec2 screen, int pointerId = 0);
  void InjectPointerUp(Vec2 screen, int pointerId = 0);
  void InjectClick(Vec2 screen, int pointerId = 0);
  void InjectScroll(Vec2 screen, Vec2 wheelSteps);

  // Fixes the joystick axes (each clamped to −1..1) until changed or cleared.
  void SetJoystickAxes(float horizontal, float vertical);
  void ClearJoystickAxes();
  std::optional<Vec2> joystickAxes() const { return forcedAxes_; }
  // What `stick` reads, decided here alone: the forced axes while set, else
  // the deflection of the pointer holding it, else deviceAxes().
  Vec2 JoystickAxes(const Joystick& stick) const;

  void SetKey(Key key, bool down);
  // Arrow keys / WASD as axes, diagonals scaled to length 1.
  Vec2 keyboardAxes() const;
  // A controller's left stick where one is pushed past its dead zone, else
  // the keyboard's axes: what the joystick reads when no finger holds it.
  Vec2 deviceAxes() const;
  // Stick deflection (fraction of full) below which a controller reads 0.
  float stickDeadZone = 0.2f;

  // Called with each action (key, controller button or PressAction);
  // returns whether it did something.
  std::function<bool(Action)> actionHandler;
  bool PressAction(Action action);

  int controllerCount() const { return static_cast<int>(controllers_.size()); }
  // Opens a controller that is already plugged in (SDL also reports those as
  // added once its game controller system starts).
  void OpenController(int deviceIndex);
  // Closes every controller, before SDL's controller system stops.
  void CloseControllers();

  // An SDL event; finger positions are read relative to the logical screen.
  void HandleEvent(const SDL_Event& event);
  // Releases every pointer (with up events) and key, as when focus is lost.
  void ReleaseAll();

  bool isPointerDown(int pointerId) const;
  // Where the pointer was last seen (pressed, moved or released); absent for
  // a pointer that never touched the screen.
  std::optional<Vec2> pointerPosition(int pointerId) const;
  bool lastPressWentToJoystick() const { return lastPressJoystick_; }

 private:
  struct Pointer {
    int id = 0;
    bool down = false;
    Vec2 position;
    Vec2 pressPosition;
    Ref<GameObject> press;
    Ref<GameObject> drag;
    Ref<Joystick> joystick;
    Vec2 stick;  // the deflection its last drag gave the joystick it holds
    bool dragging = false;
    bool eligibleForClick = false;
  };
  struct Target {
    Ref<GameObject> press;
    Ref<GameObject> drag;
    Ref<GameObject> hit;
    bool blocked = false;
  };

  Pointer& Slot(int id);
  Pointer* Find(int id);
  Target Resolve(Vec2 screen);
  PointerEvent MakeEvent(const Pointer& p, Vec2 delta) const;
  int FingerSlot(long long fingerId, bool create);

  struct ControllerCloser {
    void operator()(_SDL_GameController* c) const;
  };
  struct Controller {
    std::unique_ptr<_SDL_GameController, ControllerCloser> device;
    int instance = -1;
    Vec2 stick;  // raw left stick, −1..1, y up
  };
  void HandleControllerEvent(const SDL_Event& event);
  // A direction key or d-pad button: steers, and on a press walks too.
  void Steer(Key key, Action action, bool down, bool walks = true);
  Controller* FindController(int instance);

  World& world_;
  std::vector<Controller> controllers_;
  std::vector<Pointer> pointers_;
  std::vector<UiHit> hits_;
  std::vector<long long> fingers_;  // SDL finger id per finger pointer, -1 when free
  std::optional<Vec2> forcedAxes_;
  bool keys_[4] = {false, false, false, false};
  bool lastPressJoystick_ = false;
};

}  // namespace eng
