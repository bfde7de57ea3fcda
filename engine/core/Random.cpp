#include "engine/core/Random.h"

#include <random>

namespace eng::Random {
namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine{0x5eed5eedULL};
  return engine;
}

__extension__ typedef unsigned __int128 Wide;

// A draw in [0, range), range > 0, by Lemire's nearly divisionless method.
// Written out rather than left to std::uniform_int_distribution, whose
// method differs from one standard library to another: this is the one
// g++'s library uses, so a seed plays the same game in every build (the
// browser's has another library).
std::uint64_t Below(std::uint64_t range) {
  std::mt19937_64& g = Engine();
  Wide product = static_cast<Wide>(g()) * range;
  auto low = static_cast<std::uint64_t>(product);
  if (low < range) {
    const std::uint64_t threshold = (0 - range) % range;
    while (low < threshold) {
      product = static_cast<Wide>(g()) * range;
      low = static_cast<std::uint64_t>(product);
    }
  }
  return static_cast<std::uint64_t>(product >> 64);
}
}  // namespace

void Seed(std::uint64_t seed) { Engine().seed(seed); }

int Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<long long>(max) - min);
  return static_cast<int>(min + static_cast<long long>(Below(span)));
}

float Range(float min, float max) {
  if (max <= min) return min;
  // Draw on the closed interval by scaling a closed [0, 1] integer ratio.
  constexpr std::uint64_t kSteps = 1u << 24;
  const double t = static_cast<double>(Below(kSteps + 1)) / static_cast<double>(kSteps);
  return static_cast<float>(min + (max - min) * t);
}

float Value() { return Range(0.0f, 1.0f); }

}  // namespace eng::Random
