#pragma once
// Vector fields in the JSON records of designed maps are plain float arrays.
#include <vector>

#include "engine/core/Math.h"

// A position in a designed map: the engine's three-float vector.
using Vector3 = eng::Vec3;

class JSONEx {
 public:
  // x, y, z.
  static std::vector<float> ToFloatArray(Vector3 position);
};
