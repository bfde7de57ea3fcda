#pragma once
// Easing curves: map a tween's linear progress 0..1 to the eased progress.
// Every curve starts exactly at 0 and ends exactly at 1; the "back" and
// "elastic" ones overshoot in between.
#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Smoothstep,
  Smootherstep,
};

// What a tween uses when its caller names no curve (the coin flights of the
// money effect, for one): fast start, gentle arrival at the counter.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t; t is clamped to 0..1 first.
float Evaluate(Ease ease, float t);

// Names as content writes them: "linear", "inOutQuad", "outBack", with or
// without an "ease" prefix, any letter case. nullopt for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace eng
