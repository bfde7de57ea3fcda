#pragma once
// JSON pictures of a running world for scripts and tests: the scene tree
// and the store.
#include <string>

#include "engine/core/Json.h"

namespace eng {

class Component;
class GameObject;
class Store;
class World;

namespace SceneDump {

// The class name without namespaces ("Button", "VictoryControl").
std::string TypeName(const Component& component);
// One object and its subtree: name, tag, layer, active, position,
// components, and where present text, interactable, fill, value, children;
// a UI element on a canvas adds its on-screen `size` [w, h] in pixels; an
// object with a renderer, or a camera, adds its `drawn` position [x, y, z]
// (where it is drawn between physics steps, beside `position`, the physics
// pose), and an object with a renderer the projection `screen` [x, y] of
// its drawn position through the drawn main camera.
json::Json Object(const GameObject& object);
// {"scene": name, "objects": [every root object]}.
json::Json Scene(const World& world);
// Every key and value, in key order.
json::Json StoreValues(const Store& store);

}  // namespace SceneDump
}  // namespace eng
