/*
 * Flattens an engine vector into a three-element float array, x first.
 */
#include "Models/Map/JSONEx.h"

std::vector<float> JSONEx::ToFloatArray(Vector3 position) { return {position.x, position.y, position.z}; }
