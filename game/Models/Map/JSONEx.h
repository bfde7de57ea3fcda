#pragma once
// Vector fields in the JSON records of designed maps are plain float arrays.
#include <vector>

#include "engine/core/Math.h"

class JSONEx {
 public:
  // x, y, z.
  static std::vector<float> ToFloatArray(eng::Vec3 position);
};
