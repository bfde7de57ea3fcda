#pragma once
// What a collision callback receives: the other side of the contact.
#include "engine/core/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

// Valid only during the callback that receives it.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the body the other collider belongs to, if any
  Vec3 point;                        // a contact point, at the receiver's height
  Vec3 normal;                       // unit, from the other collider toward the receiver
};

// The closest hit of a ray. Valid until the hit collider is destroyed.
struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vec3 point;   // at the ray origin's height
  Vec3 normal;  // surface normal in the floor plane
  float distance = 0;
};

}  // namespace eng
