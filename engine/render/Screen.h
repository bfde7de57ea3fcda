#pragma once
// The logical screen every layout, projection and pointer position uses: a
// portrait phone screen in pixels. The window scales it to fit (letterboxed).
namespace eng::Screen {

inline constexpr int kWidth = 720;
inline constexpr int kHeight = 1280;

constexpr int width() { return kWidth; }
constexpr int height() { return kHeight; }

}  // namespace eng::Screen
