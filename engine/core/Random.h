#pragma once
// The engine's one seedable source of uniform random numbers.
#include <cstdint>

namespace eng::Random {

void Seed(std::uint64_t seed);
// Integer draw from [min, max): never yields max. Returns min when max <= min.
int Range(int min, int max);
// Real draw from [min, max]: both ends can come up.
float Range(float min, float max);
// A real in [0, 1].
float Value();

}  // namespace eng::Random
