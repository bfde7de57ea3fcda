#pragma once
// A game controller made in software (SDL's virtual joystick): plugged in,
// pushed and pressed by the test, its events handed to an input system as
// the window's event loop hands them.
#include <SDL.h>

#include "engine/input/InputSystem.h"

namespace testpad {

class VirtualPad {
 public:
  // Starts SDL's controller system and plugs the pad in; ok() says whether it worked.
  VirtualPad() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) return;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
  }
  ~VirtualPad() {
    Unplug();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool ok() const { return joystick_ != nullptr; }
  const char* error() const { return SDL_GetError(); }

  // Left stick, each −1..1, y up (SDL's own axis points down).
  void Stick(float x, float y) {
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-y * 32767));
  }
  void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
  // A press and release, each delivered.
  void Tap(SDL_GameControllerButton b, eng::InputSystem& input) {
    Button(b, true);
    Deliver(input);
    Button(b, false);
    Deliver(input);
  }
  void Unplug() {
    if (joystick_) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    index_ = -1;
  }

  // Hands every waiting event to the input system; returns how many controller events there were.
  static int Deliver(eng::InputSystem& input) {
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event ev;
    int n = 0;
    while (SDL_PollEvent(&ev)) {
      if (ev.type >= SDL_CONTROLLERAXISMOTION && ev.type <= SDL_CONTROLLERDEVICEREMAPPED) ++n;
      input.HandleEvent(ev);
    }
    return n;
  }

 private:
  bool started_ = false;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

// A key pressed and released as the window delivers it.
inline void Key(eng::InputSystem& input, SDL_Scancode code, bool repeat = false, Uint16 mod = KMOD_NONE) {
  SDL_Event ev;
  SDL_zero(ev);
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.scancode = code;
  ev.key.keysym.sym = SDL_GetKeyFromScancode(code);
  ev.key.keysym.mod = mod;
  ev.key.repeat = repeat ? 1 : 0;
  input.HandleEvent(ev);
  ev.type = SDL_KEYUP;
  ev.key.repeat = 0;
  input.HandleEvent(ev);
}

}  // namespace testpad
