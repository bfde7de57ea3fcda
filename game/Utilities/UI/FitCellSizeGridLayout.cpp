/*
 * Sets a grid's cell size at start by passing each axis's rectangle length, total padding, spacing
 * and cell count to one shared formula.
 */
#include "Utilities/UI/FitCellSizeGridLayout.h"

#include "Utilities/UI/LayoutFitterControl.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

void FitCellSizeGridLayout::Start() { Fit(); }

void FitCellSizeGridLayout::Fit() {
  auto* grid = GetComponent<eng::GridLayoutGroup>();
  auto* rect = GetComponent<eng::RectTransform>();
  // Without both components the cell size stays as it was.
  if (!grid || !rect) return;
  // Read at the call, so a later resize needs another Fit.
  const eng::Vec2 size = rect->size();
  grid->cellSize = {LayoutFitterControl::FittedSize(size.x, static_cast<float>(grid->padding.horizontal()),
                                                    grid->spacing.x, itemPerWidth),
                    LayoutFitterControl::FittedSize(size.y, static_cast<float>(grid->padding.vertical()),
                                                    grid->spacing.y, itemPerHeight)};
}
