/*
 * Turns SDL mouse, finger, key and game controller events into pointer events for UI handlers,
 * steering axes and menu actions. HandleEvent converts positions to screen coordinates with rows
 * upwards and passes them to the Inject* methods. A press finds its targets through Resolve and
 * keeps them in its pointer's slot, so later moves and the release reach the same objects wherever
 * the pointer has gone. A press that meets no UI is offered to the joysticks in the world.
 * JoystickAxes then picks one source of steering: forced axes, a held joystick, or the controllers
 * and keys.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Joystick.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {

// The first object from `start` upwards with an active, enabled handler of
// type I that accepts the pointer. `refused` tells whether one said no.
template <class I>
GameObject* FindHandler(GameObject* start, bool& refused) {
  // An inactive object is passed over, but its parents are still asked. `refused` can be set even
  // when a handler is found further up, so it matters to a caller only when nothing was returned.
  for (GameObject* o = start; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (!o->activeInHierarchy() || o->destroying()) continue;
    for (const auto& c : o->components()) {
      if (c->destroying() || !c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<I*>(c.get())) {
        if (h->AcceptsPointer()) return o;
        refused = true;
      }
    }
  }
  return nullptr;
}

// Calls `fn` on every handler of type I on the object (accepting ones only
// when `onlyAccepting`). The list is copied first: a handler may add
// components or deactivate the object.
template <class I, class Fn>
void Send(GameObject* o, bool onlyAccepting, Fn&& fn) {
  if (!o) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : o->components())
    if (dynamic_cast<I*>(c.get())) targets.emplace_back(*c);
  // Each target is looked up again through its Ref and checked just before its call, because an
  // earlier handler in this loop may have destroyed or disabled it.
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.Get();
    if (!c || c->destroying() || !c->isActiveAndEnabled()) continue;
    I* h = dynamic_cast<I*>(c);
    if (onlyAccepting && !h->AcceptsPointer()) continue;
    fn(*h);
  }
}

Vec2 Clamp1(Vec2 v) { return {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f)}; }

}  // namespace

InputSystem::InputSystem(World& world) : world_(world) {}

InputSystem::~InputSystem() { CloseControllers(); }

void InputSystem::ControllerCloser::operator()(_SDL_GameController* c) const {
  // Once SDL's controller subsystem has shut down it has closed its controllers itself, and the
  // pointer must not be passed to it again.
  if (c && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(c);
}

void InputSystem::CloseControllers() { controllers_.clear(); }

InputSystem::Controller* InputSystem::FindController(int instance) {
  for (Controller& c : controllers_)
    if (c.instance == instance) return &c;
  return nullptr;
}

void InputSystem::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const int instance = static_cast<int>(SDL_JoystickGetDeviceInstanceID(deviceIndex));
  // A negative id means SDL no longer knows this index. A controller already in the list is not
  // opened again, so each instance has one entry and one close.
  if (instance < 0 || FindController(instance)) return;
  SDL_GameController* device = SDL_GameControllerOpen(deviceIndex);
  if (!device) return;
  Controller c;
  c.device.reset(device);
  c.instance = instance;
  controllers_.push_back(std::move(c));
}

bool InputSystem::PressAction(Action action) { return actionHandler ? actionHandler(action) : false; }

// The key flag follows both press and release, for steering; the menu action fires on the press
// alone, and only when `walks` allows it.
void InputSystem::Steer(Key key, Action action, bool down, bool walks) {
  SetKey(key, down);
  if (down && walks) PressAction(action);
}

void InputSystem::HandleControllerEvent(const SDL_Event& ev) {
  switch (ev.type) {
    // Here `which` is a device index; in the other controller events it is the instance id that
    // controllers_ is searched by.
    case SDL_CONTROLLERDEVICEADDED: OpenController(ev.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // A stick pulled out mid-push leaves nothing pushed.
      std::erase_if(controllers_, [&](const Controller& c) { return c.instance == ev.cdevice.which; });
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (Controller* c = FindController(ev.caxis.which)) {
        // The raw axis runs from -32768 to 32767, so a full push left gives about -1.00003 and is
        // cut to -1, while full right is exactly 1.
        const float v = std::max(-1.0f, static_cast<float>(ev.caxis.value) / 32767.0f);
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) c->stick.x = v;
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) c->stick.y = -v;  // SDL's y points down
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (!FindController(ev.cbutton.which)) break;
      const bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
      switch (ev.cbutton.button) {
        // The d-pad sets direction flags that the keyboard also uses, so it steers through
        // keyboardAxes() and leaves the stick value alone.
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Steer(Key::Left, Action::Left, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Steer(Key::Right, Action::Right, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: Steer(Key::Up, Action::Up, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Steer(Key::Down, Action::Down, down); break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
          if (down) PressAction(Action::Previous);
          break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
          if (down) PressAction(Action::Next);
          break;
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START:
          if (down) PressAction(Action::Main);
          break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
          if (down) PressAction(Action::Back);
          break;
        default: break;
      }
      break;
    }
    default: break;
  }
}

InputSystem::Pointer* InputSystem::Find(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

InputSystem::Pointer& InputSystem::Slot(int id) {
  if (Pointer* p = Find(id)) return *p;
  pointers_.push_back({});
  pointers_.back().id = id;
  return pointers_.back();
}

// A released pointer still answers with the place where it was let go; nullopt means the id has no
// slot yet.
std::optional<Vec2> InputSystem::pointerPosition(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return p.position;
  return std::nullopt;
}

bool InputSystem::isPointerDown(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return p.down;
  return false;
}

// Walks the hits in the raycaster's order until one settles the press. A hit whose handlers all
// refuse lets the press through to the next: a refusing button over a draggable list gives the
// list the drag. With no hits left the target stays empty and unblocked, which is what lets a
// joystick have the press.
InputSystem::Target InputSystem::Resolve(Vec2 screen) {
  Canvas::ForceUpdateCanvases(world_);
  UiRaycaster::RaycastAll(world_, screen, hits_);
  Target t;
  for (const UiHit& hit : hits_) {
    GameObject* start = &hit.graphic->gameObject();
    bool refused = false;
    GameObject* press = FindHandler<IPointerDownHandler>(start, refused);
    // An object that only handles clicks still becomes the press target, so that the release can
    // click it. A pointer-down handler anywhere up the parents goes first: one on a panel beats a
    // click handler on the hit child.
    if (!press) press = FindHandler<IPointerClickHandler>(start, refused);
    GameObject* drag = FindHandler<IDragHandler>(start, refused);
    if (press || drag) {
      t.press = Ref<GameObject>(press);
      t.drag = Ref<GameObject>(drag);
      t.hit = Ref<GameObject>(start);
      return t;
    }
    if (!refused) {
      // Something solid with no handler: the press stops here.
      t.hit = Ref<GameObject>(start);
      t.blocked = true;
      return t;
    }
  }
  return t;
}

PointerEvent InputSystem::MakeEvent(const Pointer& p, Vec2 delta) const {
  PointerEvent e;
  e.pointerId = p.id;
  e.position = p.position;
  e.pressPosition = p.pressPosition;
  e.delta = delta;
  e.pointerPress = p.press;
  e.dragging = p.dragging;
  e.clickCount = 1;
  return e;
}

void InputSystem::InjectPointerDown(Vec2 screen, int id) {
  // A second down for an id still held first ends the old press at its last position, so that its
  // targets get their up event before the slot is reused.
  if (isPointerDown(id)) InjectPointerUp(Slot(id).position, id);
  Pointer& p = Slot(id);
  p.down = true;
  p.position = p.pressPosition = screen;
  p.dragging = false;
  p.joystick.Reset();
  p.stick = {};
  const Target t = Resolve(screen);
  p.press = t.press;
  p.drag = t.drag;
  p.eligibleForClick = static_cast<bool>(t.press);
  lastPressJoystick_ = false;
  PointerEvent e = MakeEvent(p, {});
  e.hitObject = t.hit;
  if (t.press) {
    Send<IPointerDownHandler>(t.press.Get(), true, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    return;
  }
  // A drag target or a solid graphic keeps the press from the joysticks, even though no handler
  // has been called for it yet.
  if (t.drag || t.blocked) return;
  for (Joystick* j : world_.FindObjectsOfType<Joystick>()) {
    // The first joystick that contains the point and accepts it in PointerDown owns the pointer;
    // the rest are not asked.
    if (!j->InPlayArea(screen) || !j->PointerDown(id, screen)) continue;
    Slot(id).joystick = Ref<Joystick>(*j);
    lastPressJoystick_ = true;
    break;
  }
}

void InputSystem::InjectPointerMove(Vec2 screen, int id) {
  Pointer* found = Find(id);
  // Only held pointers are followed: a mouse moving with no button down leaves its stored position
  // as it was.
  if (!found || !found->down) return;
  Pointer& p = *found;
  const Vec2 delta = screen - p.position;
  p.position = screen;
  if (Joystick* j = p.joystick.Get()) p.stick = j->PointerDrag(id, screen);
  GameObject* drag = p.drag.Get();
  if (!drag) return;
  // Distance is measured from the press, but `delta` from the last move. With a threshold of 10
  // and two moves of 6 to the right, the first sends nothing; the second, at 12, sends the begin
  // and then a drag, both with a delta of 6.
  if (!p.dragging && (screen - p.pressPosition).Length() >= dragThreshold) {
    p.dragging = true;
    PointerEvent begin = MakeEvent(p, delta);
    Send<IBeginDragHandler>(drag, true, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
    // A drag taken by another object (a list under its buttons) cancels the press.
    if (p.press && p.press.Get() != drag) {
      // Sent even to handlers that no longer accept the pointer, so whatever saw the press learns
      // of its end. Clearing the press afterwards keeps InjectPointerUp from sending a second up
      // or a click.
      PointerEvent up = MakeEvent(p, delta);
      Send<IPointerUpHandler>(p.press.Get(), false, [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
      p.press.Reset();
      p.eligibleForClick = false;
    }
  }
  if (p.dragging) {
    PointerEvent e = MakeEvent(p, delta);
    Send<IDragHandler>(drag, true, [&](IDragHandler& h) { h.OnDrag(e); });
  }
}

void InputSystem::InjectPointerUp(Vec2 screen, int id) {
  Pointer* found = Find(id);
  if (!found || !found->down) return;
  // The last stretch of travel is played as a move first, so a release far from the last known
  // position can still start a drag and cancel the press.
  if (screen != found->position) InjectPointerMove(screen, id);
  Pointer& p = Slot(id);
  p.down = false;
  p.position = screen;
  PointerEvent e = MakeEvent(p, {});
  if (GameObject* press = p.press.Get()) {
    Send<IPointerUpHandler>(press, false, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (p.eligibleForClick) {
      // Resolved afresh, because the pointer may have left the object or the up handler may have
      // changed the UI. The click is sent only when the release finds the object that was pressed.
      const Target t = Resolve(screen);
      if (t.press && t.press.Get() == press)
        Send<IPointerClickHandler>(press, true, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
  }
  if (p.dragging)
    if (GameObject* drag = p.drag.Get()) Send<IEndDragHandler>(drag, true, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  if (Joystick* j = p.joystick.Get()) j->PointerUp(id);
  // The slot itself stays, with its position; only what belonged to this press is dropped, after
  // the handlers and the joystick have been told.
  Pointer& after = Slot(id);
  after.press.Reset();
  after.drag.Reset();
  after.joystick.Reset();
  after.stick = {};
  after.dragging = false;
}

void InputSystem::InjectClick(Vec2 screen, int id) {
  InjectPointerDown(screen, id);
  InjectPointerUp(screen, id);
}

void InputSystem::InjectScroll(Vec2 screen, Vec2 steps) {
  Canvas::ForceUpdateCanvases(world_);
  UiRaycaster::RaycastAll(world_, screen, hits_);
  // Unlike a press, scrolling is not stopped by a solid graphic without a handler: the search goes
  // on through the hits until some object accepts the scroll.
  for (const UiHit& hit : hits_) {
    bool refused = false;
    if (GameObject* o = FindHandler<IScrollHandler>(&hit.graphic->gameObject(), refused)) {
      PointerEvent e;
      e.pointerId = kMousePointer;
      e.position = screen;
      e.scrollDelta = steps;
      Send<IScrollHandler>(o, true, [&](IScrollHandler& h) { h.OnScroll(e); });
      return;
    }
  }
}

// Each axis is limited on its own, so a forced diagonal of (1, 1) stays longer than 1.
void InputSystem::SetJoystickAxes(float h, float v) { forcedAxes_ = Clamp1({h, v}); }
void InputSystem::ClearJoystickAxes() { forcedAxes_.reset(); }

// Forced axes override everything. A held joystick then gives the value of its last PointerDrag,
// which is zero until the pointer first moves, and while held it keeps controllers and keys out
// even at zero.
Vec2 InputSystem::JoystickAxes(const Joystick& stick) const {
  if (forcedAxes_) return *forcedAxes_;
  for (const Pointer& p : pointers_)
    if (p.down && p.joystick.Get() == &stick && stick.heldBy(p.id)) return p.stick;
  return deviceAxes();
}

void InputSystem::SetKey(Key key, bool down) { keys_[static_cast<int>(key)] = down; }

Vec2 InputSystem::keyboardAxes() const {
  Vec2 v{(keys_[static_cast<int>(Key::Right)] ? 1.0f : 0.0f) - (keys_[static_cast<int>(Key::Left)] ? 1.0f : 0.0f),
         (keys_[static_cast<int>(Key::Up)] ? 1.0f : 0.0f) - (keys_[static_cast<int>(Key::Down)] ? 1.0f : 0.0f)};
  // Two keys at once give about 0.707 on each axis, so walking diagonally is no faster than
  // walking straight. Opposite keys have already cancelled to 0.
  if (v.x != 0 && v.y != 0) v = v * (1.0f / std::sqrt(2.0f));
  return v;
}

Vec2 InputSystem::deviceAxes() const {
  // Past the dead zone the stick's travel is stretched back to 0..1, so a
  // gentle push walks slowly instead of jumping to the dead zone's speed.
  const float dead = std::clamp(stickDeadZone, 0.0f, 0.95f);
  // The first controller pushed past the dead zone steers alone; the keys count only when no stick
  // is.
  for (const Controller& c : controllers_) {
    const float len = c.stick.Length();
    if (len <= dead) continue;
    // With a dead zone of 0.2, a push of 0.6 becomes 0.4 / 0.8 = 0.5. Dividing by `len` below
    // keeps the direction, and the cap holds a corner push, which can be longer than 1, to full
    // speed.
    const float scaled = std::min(1.0f, (len - dead) / (1.0f - dead));
    return c.stick * (scaled / len);
  }
  return keyboardAxes();
}

void InputSystem::ReleaseAll() {
  // Goes by index and rereads the size, since handlers run by a release may add pointers. Each is
  // released where it already is, so no extra move is made.
  for (std::size_t i = 0; i < pointers_.size(); ++i)
    if (pointers_[i].down) InjectPointerUp(pointers_[i].position, pointers_[i].id);
  std::fill(std::begin(keys_), std::end(keys_), false);
  // A finger still on the glass has no slot now, so its motion and lift are ignored until it comes
  // down again.
  fingers_.clear();
}

// Maps SDL's finger ids to small pointer ids, with -1 marking a free slot. If fingers 71 and 72
// hold slots 0 and 1 and 71 lifts, the next finger takes 0 while 72 keeps 1. Without `create`, an
// unknown finger gives -1.
int InputSystem::FingerSlot(long long fingerId, bool create) {
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == fingerId) return static_cast<int>(i);
  if (!create) return -1;
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == -1) {
      fingers_[i] = fingerId;
      return static_cast<int>(i);
    }
  fingers_.push_back(fingerId);
  return static_cast<int>(fingers_.size()) - 1;
}

void InputSystem::HandleEvent(const SDL_Event& ev) {
  const float w = static_cast<float>(Screen::kWidth), h = static_cast<float>(Screen::kHeight);
  // With a logical size set, SDL reports mouse positions in logical pixels, rows downwards.
  auto mouse = [h](int x, int y) { return Vec2{static_cast<float>(x), h - static_cast<float>(y)}; };
  // Finger positions come as fractions of the window, rows downwards: (0.25, 0.25) lands at a
  // quarter of the width and three quarters of the height.
  auto finger = [w, h](float x, float y) { return Vec2{x * w, (1.0f - y) * h}; };
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a touch as a mouse event; those are skipped here, or one tap would
      // press twice.
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
        InjectPointerDown(mouse(ev.button.x, ev.button.y), kMousePointer);
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
        InjectPointerUp(mouse(ev.button.x, ev.button.y), kMousePointer);
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which != SDL_TOUCH_MOUSEID) InjectPointerMove(mouse(ev.motion.x, ev.motion.y), kMousePointer);
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      InjectScroll(mouse(x, y), {static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)});
      break;
    }
    case SDL_FINGERDOWN:
      // The reverse case: touches that SDL makes up from the mouse are left to the mouse events.
      if (ev.tfinger.touchId != SDL_MOUSE_TOUCHID)
        InjectPointerDown(finger(ev.tfinger.x, ev.tfinger.y), FingerSlot(ev.tfinger.fingerId, true));
      break;
    case SDL_FINGERMOTION:
      if (ev.tfinger.touchId != SDL_MOUSE_TOUCHID)
        if (const int slot = FingerSlot(ev.tfinger.fingerId, false); slot >= 0)
          InjectPointerMove(finger(ev.tfinger.x, ev.tfinger.y), slot);
      break;
    case SDL_FINGERUP:
      if (ev.tfinger.touchId != SDL_MOUSE_TOUCHID)
        if (const int slot = FingerSlot(ev.tfinger.fingerId, false); slot >= 0) {
          // Released before the slot is freed, so the id still belongs to this finger while the
          // handlers run.
          InjectPointerUp(finger(ev.tfinger.x, ev.tfinger.y), slot);
          fingers_[static_cast<std::size_t>(slot)] = -1;
        }
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: HandleControllerEvent(ev); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = ev.type == SDL_KEYDOWN;
      // A held key's repeats press nothing again.
      if (down && !ev.key.repeat) {
        switch (ev.key.keysym.scancode) {
          case SDL_SCANCODE_RETURN:
          case SDL_SCANCODE_KP_ENTER:
          case SDL_SCANCODE_SPACE: PressAction(Action::Main); break;
          case SDL_SCANCODE_ESCAPE:
          case SDL_SCANCODE_AC_BACK: PressAction(Action::Back); break;
          case SDL_SCANCODE_TAB:
            PressAction((ev.key.keysym.mod & KMOD_SHIFT) != 0 ? Action::Previous : Action::Next);
            break;
          default: break;
        }
      }
      // The arrow keys walk a menu as well, a button a press; WASD only steers.
      const bool walks = down && ev.key.repeat == 0;
      // Steering takes every down and up; a repeat merely sets the flag again.
      switch (ev.key.keysym.scancode) {
        case SDL_SCANCODE_LEFT: Steer(Key::Left, Action::Left, down, walks); break;
        case SDL_SCANCODE_A: SetKey(Key::Left, down); break;
        case SDL_SCANCODE_RIGHT: Steer(Key::Right, Action::Right, down, walks); break;
        case SDL_SCANCODE_D: SetKey(Key::Right, down); break;
        case SDL_SCANCODE_UP: Steer(Key::Up, Action::Up, down, walks); break;
        case SDL_SCANCODE_W: SetKey(Key::Up, down); break;
        case SDL_SCANCODE_DOWN: Steer(Key::Down, Action::Down, down, walks); break;
        case SDL_SCANCODE_S: SetKey(Key::Down, down); break;
        default: break;
      }
      break;
    }
    default: break;
  }
}

}  // namespace eng
