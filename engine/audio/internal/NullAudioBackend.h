#pragma once
// Plays nothing: headless runs, and machines without a sound device.
#include "engine/audio/AudioBackend.h"

namespace eng {

class NullAudioBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "null"; }
  bool audible() const override { return false; }
  VoiceHandle Play(const AudioClipPtr&, float, bool, float) override { return {}; }
  void Stop(VoiceHandle) override {}
  void SetVolume(VoiceHandle, float) override {}
  void SetPaused(bool) override {}
  void SetMasterVolume(float) override {}
  int PlayingCount() const override { return 0; }
};

}  // namespace eng
