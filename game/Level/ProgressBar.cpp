/*
 * Passes the value on unclamped, and does nothing without an image.
 */
#include "Level/ProgressBar.h"

#include "engine/ui/Image.h"

void ProgressBar::Fill(float value) {
  if (fillImage) fillImage->fillAmount = value;
}
