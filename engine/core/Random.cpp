#include "engine/core/Random.h"

#include <random>

namespace eng::Random {
namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine{0x5eed5eedULL};
  return engine;
}
}  // namespace

void Seed(std::uint64_t seed) { Engine().seed(seed); }

int Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max) - 1);
  return static_cast<int>(dist(Engine()));
}

float Range(float min, float max) {
  if (max <= min) return min;
  // Draw on the closed interval by scaling a closed [0, 1] integer ratio.
  constexpr std::uint64_t kSteps = 1u << 24;
  std::uniform_int_distribution<std::uint64_t> dist(0, kSteps);
  const double t = static_cast<double>(dist(Engine())) / static_cast<double>(kSteps);
  return static_cast<float>(min + (max - min) * t);
}

float Value() { return Range(0.0f, 1.0f); }

}  // namespace eng::Random
