/*
 * Maps linear progress to eased progress with one closed formula per curve, and converts curves to
 * and from their names. Evaluate settles both ends before its switch, so the formulas handle only
 * t strictly between 0 and 1. ParseEase and EaseName share one table indexed by the enum's value,
 * and nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Math.h"

namespace eng {
namespace {

// Sets how far the back curves overshoot: OutBack peaks near 1.1, at t of about 0.58.
constexpr float kBack = 1.70158f;
// InOutBack halves the height of each half; the larger factor brings its overshoot back to about
// 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. Each branch shifts t to the middle of its arc, then adds
// the arc's lowest height. For t = 0.5 the second branch applies: t becomes about -0.045, and the
// result is about 0.0156 + 0.75 = 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The second half is the first one turned about (0.5, 0.5): with p = 2, t = 0.25 gives 0.125 and t
// = 0.75 gives 0.875.
float InOutPow(float t, float p) { return t < 0.5f ? std::pow(2 * t, p) / 2 : 1 - std::pow(-2 * t + 2, p) / 2; }

// Must stay in the order of enum Ease, since positions are cast to and from it.
constexpr std::array<std::string_view, 33> kNames = {
    "linear",    "inQuad",    "outQuad",     "inOutQuad",  "inCubic",      "outCubic",   "inOutCubic",
    "inQuart",   "outQuart",  "inOutQuart",  "inQuint",    "outQuint",     "inOutQuint", "inSine",
    "outSine",   "inOutSine", "inExpo",      "outExpo",    "inOutExpo",    "inCirc",     "outCirc",
    "inOutCirc", "inBack",    "outBack",     "inOutBack",  "inElastic",    "outElastic", "inOutElastic",
    "inBounce",  "outBounce", "inOutBounce", "smoothstep", "smootherstep",
};

// Catches a missing or extra name, but not two names in the wrong order.
static_assert(kNames.size() == static_cast<std::size_t>(Ease::Smootherstep) + 1, "one name per curve");

// The casts to unsigned char matter: std::tolower is undefined for negative values other than EOF,
// which a plain char can hold.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are exact for every curve, so a finished tween lands on its target.
  if (!(t > 0)) return 0;
  // Needed by curves such as OutExpo, whose formula gives 1 - 2^-10, about 0.999, at t = 1.
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      constexpr float c = 2 * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    // An "in" bounce is the "out" bounce run backwards and upside down; InOutBounce joins both at
    // half size.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Smoothstep: return t * t * (3 - 2 * t);
    case Ease::Smootherstep: return t * t * t * (t * (t * 6 - 15) + 10);
  }
  // Reached only by a value outside the enum, which then behaves as linear.
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  // Strips the prefix only when something follows it: "easeOutBack" becomes "OutBack", which
  // matches "outBack" because case is ignored.
  if (name.size() > 4 && SameLetters(name.substr(0, 4), "ease")) name.remove_prefix(4);
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (SameLetters(name, kNames[i])) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  // An out-of-range value reads as "linear", in line with Evaluate's fallback.
  return i < kNames.size() ? kNames[i] : std::string_view("linear");
}

}  // namespace eng
