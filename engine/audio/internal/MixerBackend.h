#pragma once
// The SDL_mixer backend. Opening fails (nullptr, with the reason) when there
// is no usable audio device; the caller then plays silently.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace eng {

std::unique_ptr<AudioBackend> OpenMixerBackend(int frequency, int channels, std::string& whyNot);

}  // namespace eng
