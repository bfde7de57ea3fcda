#pragma once
// Remembers the template a sample object of a screen was built from, so a
// list can make more entries like its sample: the clone is a fresh copy of
// that template under the sample's parent, placed as the sample is.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class SampleTemplate : public eng::Component {
 public:
  std::string path;

  // A new copy of `sample`'s template under `parent` (the sample's parent
  // when null); absent when the sample carries no known template.
  static eng::Ref<eng::GameObject> Clone(const eng::Component& sample, eng::Transform* parent = nullptr);
};
