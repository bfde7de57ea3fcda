#pragma once
// Plays clips from a scene object: its own clip (Play, optionally looping)
// and any number of overlapping one-shots. It times every sound itself, in
// the frame's real seconds (halted while the AudioSystem is paused), so
// isPlaying() is true for exactly a clip's length (divided by the pitch) with
// or without a sound device. Without an AudioSystem in the world it still
// keeps that timing, silently.
//
// A sound started during a frame counts its time from the next frame on.
// Volume applies at once to everything the source is playing; pitch and loop
// apply from the next Play.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioClipPtr clip) : clip_(std::move(clip)) {}

  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to 0.25..4
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // Starts the clip from its beginning, replacing the clip's earlier play
  // (one-shots go on).
  void Play();
  // Plays `clip` once over whatever is playing, at volume × volumeScale.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
  // Stops the clip and every one-shot.
  void Stop();
  // The clip or any one-shot is still sounding.
  bool isPlaying() const { return main_.active || !shots_.empty(); }
  // Sounds of this source now playing, one-shots included.
  int voiceCount() const { return (main_.active ? 1 : 0) + static_cast<int>(shots_.size()); }

  void Update() override;
  void OnDisable() override;

 private:
  struct Voice {
    double remaining = 0;
    float scale = 1;
    bool loop = false;
    bool active = false;
    std::uint64_t startFrame = 0;
    VoiceHandle handle;
  };

  AudioSystem* System() const;
  float Loudness(float scale) const { return volume_ * scale; }
  Voice StartVoice(const AudioClipPtr& clip, float scale, bool loop);
  void Warn(const char* what);

  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool warned_ = false;
  Voice main_;
  std::vector<Voice> shots_;
};

}  // namespace eng
