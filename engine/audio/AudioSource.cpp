/*
 * Keeps a countdown for the main clip and for each one-shot, and these countdowns, not the
 * backend, decide when a sound is over. StartVoice sets one up, Update runs it down and drops it
 * at zero, and Stop clears them all. With no AudioSystem the handles stay empty and the countdowns
 * run just the same.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

AudioSystem* AudioSource::System() const { return world().GetSystem<AudioSystem>(); }

void AudioSource::Warn(const char* what) {
  // Callers such as a footstep sound ask every physics step; say it once.
  if (warned_) return;
  // One flag serves every message, so after a missing clip a later "disabled" warning is not
  // logged either.
  warned_ = true;
  Log::Warning("AudioSource on " + name() + " " + what);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* sys = System()) {
    // Each voice keeps its own scale, so a one-shot at scale 0.5 drops to 0.25 when the volume
    // becomes 0.5.
    if (main_.active) sys->backend().SetVolume(main_.handle, Loudness(main_.scale));
    for (const Voice& v : shots_) sys->backend().SetVolume(v.handle, Loudness(v.scale));
  }
}

void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(pitch, 0.25f, 4.0f); }

AudioSource::Voice AudioSource::StartVoice(const AudioClipPtr& clip, float scale, bool loop) {
  Voice v;
  v.active = true;
  v.loop = loop;
  v.scale = scale;
  // A 2 s clip at pitch 0.5 gets 4 s. SetPitch's lower bound keeps the divisor above zero, and
  // infinity minus any frame time stays infinite, so a loop ends only through Stop or a new Play.
  v.remaining = loop ? std::numeric_limits<double>::infinity() : static_cast<double>(clip->length()) / pitch_;
  v.startFrame = world().time().frameCount;
  if (AudioSystem* sys = System()) v.handle = sys->backend().Play(clip, pitch_, loop, Loudness(scale));
  return v;
}

void AudioSource::Play() {
  if (!clip_) {
    Warn("has no clip to play");
    return;
  }
  if (!isActiveAndEnabled()) {
    Warn("cannot play while disabled");
    return;
  }
  // Stop the old sound before its handle is overwritten; otherwise a loop would play on with
  // nothing left to stop it.
  if (main_.active)
    if (AudioSystem* sys = System()) sys->backend().Stop(main_.handle);
  main_ = StartVoice(clip_, 1, loop_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) {
    Warn("was given no clip for a one-shot");
    return;
  }
  if (!isActiveAndEnabled()) {
    Warn("cannot play while disabled");
    return;
  }
  shots_.push_back(StartVoice(clip, std::max(0.0f, volumeScale), false));
}

void AudioSource::Stop() {
  AudioSystem* sys = System();
  if (sys) {
    if (main_.active) sys->backend().Stop(main_.handle);
    for (const Voice& v : shots_) sys->backend().Stop(v.handle);
  }
  // Cleared even without an AudioSystem, so isPlaying() turns false at once.
  main_ = Voice{};
  shots_.clear();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (!isPlaying()) return;
  const AudioSystem* sys = System();
  if (sys && sys->paused()) return;
  const Time& t = world().time();
  // Unscaled, because the game's time scale does not change how fast the device plays.
  const double dt = t.unscaledDeltaTime;
  auto run = [&](Voice& v) {
    if (v.startFrame != t.frameCount) v.remaining -= dt;
  };
  // Ends a hair early rather than a frame late: frame times are floats.
  auto over = [](const Voice& v) { return v.remaining <= 1e-6; };
  if (main_.active) {
    run(main_);
    if (over(main_)) main_ = Voice{};
  }
  for (Voice& v : shots_) run(v);
  std::erase_if(shots_, over);
}

}  // namespace eng
