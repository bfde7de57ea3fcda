#pragma once
// Sizes the cells of the grid on the same object so that `itemPerWidth`
// cells fill a row and `itemPerHeight` rows fill the rectangle. Counts may be
// fractional; a count of 0 is not a valid set-up.
#include "engine/scene/Component.h"

class FitCellSizeGridLayout : public eng::Component {
 public:
  float itemPerWidth = 0;
  float itemPerHeight = 0;

  void Start() override;
  // Fits now; called again by code that changes the counts after the start.
  void Fit();
};
