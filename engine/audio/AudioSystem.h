#pragma once
// Owns the sound device and the game's clips. Add one to the World; audio
// sources find it there. It plays through SDL_mixer, or silently through the
// null backend when the game runs headless, when SDL_AUDIODRIVER is "null",
// "none" or "off", or when no device opens (a missing sound card never stops
// the game). Either way sources time their sounds in game time, so logic and
// tests behave the same.
//
// The app mutes and pauses it when the window loses focus: paused, every
// sound holds where it is and audio sources stop counting time.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/World.h"

namespace eng {

class AudioSystem : public System {
 public:
  struct Options {
    bool headless = false;
    int frequency = 44100;
    int mixChannels = 32;  // sounds that can sound at once
  };

  AudioSystem();
  explicit AudioSystem(Options options);
  // Plays through the given backend (a recording one, say).
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend& backend() { return *backend_; }
  const AudioBackend& backend() const { return *backend_; }
  bool audible() const { return backend_->audible(); }

  // Silences everything without stopping it.
  void SetMuted(bool muted);
  bool muted() const { return muted_; }
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  // Holds every sound (and the sources' clocks) until resumed.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // Clips by resource path: made in code and registered here at start-up, or
  // loaded from the resource tree on first use and kept. nullptr, with one
  // error line per path, when neither has it.
  void AddClip(std::string path, AudioClipPtr clip);
  AudioClipPtr GetClip(std::string_view path);

  // Makes the data of clips made on demand on a thread of its own, so the
  // first time each sounds costs the frame nothing. Only when something can
  // be heard (a silent run never makes them) and where threads exist; a clip
  // asked for before its turn is made at once by the caller, exactly once.
  // The thread is joined when the audio system goes.
  void MakeClipsAhead(std::vector<AudioClipPtr> clips);

 private:
  void ApplyMasterVolume();

  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, AudioClipPtr, std::less<>> clips_;  // nullptr: known missing
  float masterVolume_ = 1;
  bool muted_ = false;
  bool paused_ = false;
  std::vector<std::thread> makers_;
};

}  // namespace eng
