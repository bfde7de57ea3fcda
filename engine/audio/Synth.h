#pragma once
// Small sound synthesis for the game's own effects: tones with a frequency
// sweep and an attack/release envelope, noise bursts, and mixing them into one
// clip. Noise uses its own generator, seeded per tone, so making sounds never
// moves the game's random sequence.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng::synth {

enum class Wave : std::uint8_t { Sine, Square, Triangle, Saw, Noise };

struct Tone {
  Wave wave = Wave::Sine;
  float startHz = 440;
  float endHz = 440;  // swept exponentially from startHz
  float seconds = 0.2f;
  float volume = 0.5f;  // peak, 0..1
  float attack = 0.005f;
  float release = 0.05f;
  float delay = 0;  // seconds of silence before the tone, when mixed
  std::uint32_t seed = 1;
};

constexpr int kSampleRate = 22050;

// Mono samples of one tone (without its delay).
std::vector<float> Render(const Tone& tone, int sampleRate = kSampleRate);
// Adds every tone at its delay into one mono clip.
AudioClipPtr MakeClip(std::string name, std::span<const Tone> tones, int sampleRate = kSampleRate);

}  // namespace eng::synth
