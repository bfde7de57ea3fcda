#pragma once
// Where sounds actually go. The AudioSystem owns one backend: SDL_mixer on a
// real (or dummy) device, or the null backend that plays nothing. Audio
// sources keep their own timing in game time either way, so the game's logic
// cannot tell the two apart.
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace eng {

// One sound started on the backend. Stale handles (the sound ended, and its
// channel went to another) are recognised and ignored.
struct VoiceHandle {
  int channel = -1;
  std::uint32_t serial = 0;
  explicit operator bool() const { return channel >= 0; }
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;
  // False for the null backend.
  virtual bool audible() const = 0;
  // An empty handle when the sound cannot play (no free channel, undecodable
  // clip). Pitch 1 is the clip's own speed; volume is 0..1.
  virtual VoiceHandle Play(const AudioClipPtr& clip, float pitch, bool loop, float volume) = 0;
  virtual void Stop(VoiceHandle voice) = 0;
  virtual void SetVolume(VoiceHandle voice, float volume) = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // Sounds the device is mixing right now.
  virtual int PlayingCount() const = 0;
};

}  // namespace eng
