// A level file.
#include "FuzzSupport.h"
#include "Level/LevelLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const auto layout = game::ParseLevelLayout(fuzz::Text(data, size), &why);
  if (!layout) return 0;
  // Runs one cell past the grid on each side, so out-of-range columns and rows are asked for too.
  for (int r = -1; r <= layout->rows; ++r)
    for (int c = -1; c <= layout->cols; ++c) (void)layout->Walkable(c, r);
  return 0;
}
