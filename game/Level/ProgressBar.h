#pragma once
// A small bar over a character: a task being worked or a body being cleaned.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Image;
}

class ProgressBar : public eng::Component {
 public:
  eng::Ref<eng::Image> fillImage;
  // 0 empty to 1 full.
  void Fill(float value);
};
