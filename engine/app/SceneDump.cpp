/*
 * Turns live objects and stored values into JSON. Scene starts from the root objects and Object
 * from a single one; both hand over to ObjectSeen, which gathers what an object's components tell
 * in one pass, writes it out and then calls itself for the children. The main camera is looked up
 * once per call and passed down, so the screen positions in one dump share one camera. StoreValues
 * stands apart and walks the store's pairs.
 */
#include "engine/app/SceneDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Store.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng::SceneDump {

namespace {

double Round3(float v) {
  // 1.23456 becomes 1.235, while -0.0001 rounds to -0, which compares equal to 0 and so leaves as
  // plain 0.
  const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
  return r == 0 ? 0.0 : r;  // no "-0"
}

}  // namespace

std::string TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; if it fails, the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Drop leading namespaces; template arguments keep theirs.
  for (;;) {
    // For a::B<c::D> the first pass removes a::, then the < comes before the next :: and the loop
    // ends with B<c::D>.
    const std::size_t angle = name.find('<');
    const std::size_t colons = name.find("::");
    if (colons == std::string::npos || (angle != std::string::npos && colons > angle)) break;
    name.erase(0, colons + 2);
  }
  return name;
}

namespace {

json::Json ObjectSeen(const GameObject& o, const Camera* cam) {
  json::Json j;
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["layer"] = o.layer();
  j["active"] = o.activeSelf();
  const Vec3 p = o.transform().position();
  j["position"] = json::Json::array({Round3(p.x), Round3(p.y), Round3(p.z)});
  json::Json components = json::Json::array();
  const Text* text = nullptr;
  const Selectable* selectable = nullptr;
  const Image* image = nullptr;
  const Slider* slider = nullptr;
  const RectTransform* rect = nullptr;
  bool drawn = false;
  bool camera = false;
  for (const auto& c : o.components()) {
    if (c->destroying()) continue;
    components.push_back(TypeName(*c));
    // The first component of a kind supplies the fields; a second one is still listed by name but
    // adds nothing more.
    if (!text) text = dynamic_cast<const Text*>(c.get());
    if (!selectable) selectable = dynamic_cast<const Selectable*>(c.get());
    if (!image) image = dynamic_cast<const Image*>(c.get());
    if (!slider) slider = dynamic_cast<const Slider*>(c.get());
    if (!rect) rect = dynamic_cast<const RectTransform*>(c.get());
    if (!drawn) drawn = dynamic_cast<const Renderer*>(c.get()) != nullptr;
    if (!camera) camera = dynamic_cast<const Camera*>(c.get()) != nullptr;
  }
  j["components"] = std::move(components);
  if (text) j["text"] = text->text;
  if (selectable) j["interactable"] = selectable->interactable;
  // An image that is not Filled reports a fill only when its amount differs from 1.
  if (image && (image->type == Image::Type::Filled || image->fillAmount != 1.0f)) j["fill"] = Round3(image->fillAmount);
  if (slider) j["value"] = Round3(slider->value());
  // What a player sees: the element's on-screen size (touch targets),
  // and where a drawn world object (or the camera) is drawn between physics
  // steps, and where that lands on the screen through the drawn camera.
  if (rect && rect->canvas()) {
    const Rect r = rect->ScreenRect();
    j["size"] = json::Json::array({Round3(r.width), Round3(r.height)});
    // Where a finger lands on it (its pivot, the position, may lie at an edge).
    const Vec2 c = rect->ScreenCenter();
    j["center"] = json::Json::array({Round3(c.x), Round3(c.y)});
  } else if (drawn || camera) {
    const Vec3 d = DrawnPosition(o.transform());
    j["drawn"] = json::Json::array({Round3(d.x), Round3(d.y), Round3(d.z)});
    // A camera without a renderer gets no screen point, and neither does anything when there is no
    // main camera.
    if (drawn && cam) {
      const Vec3 s = cam->WorldToScreenPoint(d);
      j["screen"] = json::Json::array({Round3(s.x), Round3(s.y)});
    }
  }
  json::Json children = json::Json::array();
  for (const Transform* child : o.transform().children())
    if (!child->gameObject().destroying()) children.push_back(ObjectSeen(child->gameObject(), cam));
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

}  // namespace

json::Json Object(const GameObject& o) { return ObjectSeen(o, Camera::main(o.world())); }

json::Json Scene(const World& world) {
  json::Json j;
  j["scene"] = world.activeSceneName();
  json::Json objects = json::Json::array();
  const Camera* cam = Camera::main(world);
  for (const GameObject* o : world.RootObjects())
    if (!o->destroying()) objects.push_back(ObjectSeen(*o, cam));
  j["objects"] = std::move(objects);
  return j;
}

json::Json StoreValues(const Store& store) {
  // Made an object at once, so an empty store prints {} and not null.
  json::Json j = json::Json::object();
  for (const auto& [key, value] : store.All()) {
    // std::get throws if the value is neither an integer nor a string, so a new kind of stored
    // value needs its own branch here.
    if (const auto* i = std::get_if<std::int64_t>(&value))
      j[key] = *i;
    else
      j[key] = std::get<std::string>(value);
  }
  return j;
}

}  // namespace eng::SceneDump
