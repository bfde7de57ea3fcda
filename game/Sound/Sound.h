#pragma once
// One named entry of the sound manager: a clip and how it plays.
#include <memory>
#include <string>

#include "engine/scene/Handle.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

class Sound {
 public:
  std::string name;
  std::shared_ptr<const eng::AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  eng::Ref<eng::AudioSource> source;  // given by the manager when it is created
};
