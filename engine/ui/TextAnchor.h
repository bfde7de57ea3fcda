#pragma once
// Where text sits in its rectangle, or where a layout group puts its children.
namespace eng {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0, 0.5 or 1 from the left.
constexpr float HorizontalFraction(TextAnchor a) { return 0.5f * static_cast<float>(static_cast<int>(a) % 3); }
// 0, 0.5 or 1 from the top.
constexpr float VerticalFractionFromTop(TextAnchor a) { return 0.5f * static_cast<float>(static_cast<int>(a) / 3); }

}  // namespace eng
