#pragma once
// Euler angles of a rotation, in the order the engine composes them (z, then
// x, then y), each in [0, 360) degrees. Values are rounded to a ten-thousandth
// of a degree so that a quarter turn reads 90 in a saved map, not 89.99999.
#include "engine/core/Math.h"

eng::Vec3 EulerAngles(eng::Quat rotation);
