#include "Models/Map/JSONEx.h"

std::vector<float> JSONEx::ToFloatArray(eng::Vec3 position) { return {position.x, position.y, position.z}; }
