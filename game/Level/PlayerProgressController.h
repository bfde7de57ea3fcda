#pragma once
// Holds the progress bar shown over its owner and keeps it there on screen.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class ProgressBar;

class PlayerProgressController : public eng::Component {
 public:
  eng::Ref<ProgressBar> progressBar;  // reads absent once the bar is destroyed

  void Update() override;
  void DestroyProgressBar();
};
