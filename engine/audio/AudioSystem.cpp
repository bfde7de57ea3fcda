/*
 * Picks the sound backend once at construction and applies the game-wide mute, volume and pause to
 * it. Clips are looked up in a map that is filled by AddClip or by the first GetClip of a path.
 * Worker threads can generate clip data early; they touch just their own list of clips, not the
 * map, which has no lock.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/internal/MixerBackend.h"
#include "engine/audio/internal/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

bool DriverSaysSilent() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!driver) return false;
  const std::string_view d(driver);
  return d == "null" || d == "none" || d == "off";
}

std::unique_ptr<AudioBackend> ChooseBackend(const AudioSystem::Options& options) {
  if (options.headless || DriverSaysSilent()) return std::make_unique<NullAudioBackend>();
  std::string whyNot;
  if (auto mixer = OpenMixerBackend(options.frequency, options.mixChannels, whyNot)) return mixer;
  Log::Warning("No sound device (" + whyNot + "); the game plays silently");
  return std::make_unique<NullAudioBackend>();
}

}  // namespace

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

AudioSystem::AudioSystem(Options options) : backend_(ChooseBackend(options)) {}

// A null argument is replaced by the silent backend, so backend_ can be used everywhere without a
// check.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  // Destroying a thread that is still joinable ends the program. The join waits until the whole
  // list of clips is made.
  for (std::thread& t : makers_) t.join();
}

void AudioSystem::MakeClipsAhead(std::vector<AudioClipPtr> clips) {
#ifdef __EMSCRIPTEN__
  // The browser build runs on one thread: clips are made when first played.
  (void)clips;
#else
  if (!audible() || clips.empty()) return;
  // The thread owns its shared pointers, so the clips outlive the caller's list.
  makers_.emplace_back([clips = std::move(clips)] {
    for (const AudioClipPtr& clip : clips)
      if (clip) clip->data();
  });
#endif
}

void AudioSystem::SetMuted(bool muted) {
  muted_ = muted;
  ApplyMasterVolume();
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyMasterVolume();
}

// Muting leaves masterVolume_ alone, so unmuting brings back the volume last set.
void AudioSystem::ApplyMasterVolume() { backend_->SetMasterVolume(muted_ ? 0.0f : masterVolume_); }

void AudioSystem::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  backend_->SetPaused(paused);
}

void AudioSystem::AddClip(std::string path, AudioClipPtr clip) {
  if (!clip) {
    Log::Warning("Audio clip '" + path + "' registered empty; ignored");
    return;
  }
  clips_[std::move(path)] = std::move(clip);
}

AudioClipPtr AudioSystem::GetClip(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  AudioClipPtr clip = AudioClip::Load(path);  // logs when missing
  // A failed load is stored as null as well, so later requests neither search nor log again. A
  // later AddClip for that path still replaces it.
  clips_.emplace(std::string(path), clip);
  return clip;
}

}  // namespace eng
