/*
 * Turns tone descriptions into float samples and sums them into clips. MakeClip renders each tone
 * on its own, shifts it by its delay and adds it to one growing buffer. Phase and noise state
 * start afresh in each Render call, so equal tones give equal samples.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace eng::synth {

std::vector<float> Render(const Tone& tone, int sampleRate) {
  const auto count = static_cast<std::size_t>(std::max(0.0f, tone.seconds) * static_cast<float>(sampleRate));
  std::vector<float> out(count);
  const float rate = static_cast<float>(sampleRate);
  const float f0 = std::max(1.0f, tone.startHz);
  const float f1 = std::max(1.0f, tone.endHz);
  // The xorshift steps below map 0 to 0, so a zero seed would give a constant instead of noise.
  std::uint32_t noise = tone.seed ? tone.seed : 1;
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / rate;
    const float progress = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
    // Equal steps in time multiply the pitch equally: 220 to 880 Hz passes 440 at the midpoint.
    // The 1 Hz floors keep the ratio finite.
    const float hz = f0 * std::pow(f1 / f0, progress);
    // Summing per-sample steps keeps the wave continuous while the pitch changes.
    phase += hz / rate;
    phase -= std::floor(phase);
    const float p = static_cast<float>(phase);
    float v = 0;
    switch (tone.wave) {
      case Wave::Sine: v = std::sin(2 * kPi * p); break;
      case Wave::Square: v = p < 0.5f ? 1.0f : -1.0f; break;
      case Wave::Triangle: v = 4 * std::abs(p - 0.5f) - 1; break;
      case Wave::Saw: v = 2 * p - 1; break;
      case Wave::Noise:
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        v = static_cast<float>(noise) / 2147483648.0f - 1.0f;
        break;
    }
    float envelope = 1;
    if (tone.attack > 0 && t < tone.attack) envelope = t / tone.attack;
    const float left = tone.seconds - t;
    // The smaller ramp wins where attack and release overlap in a short tone.
    if (tone.release > 0 && left < tone.release) envelope = std::min(envelope, std::max(0.0f, left / tone.release));
    out[i] = v * envelope * tone.volume;
  }
  return out;
}

AudioClipPtr MakeClip(std::string name, std::span<const Tone> tones, int sampleRate) {
  std::vector<float> mix;
  for (const Tone& tone : tones) {
    const auto offset = static_cast<std::size_t>(std::max(0.0f, tone.delay) * static_cast<float>(sampleRate));
    const std::vector<float> part = Render(tone, sampleRate);
    if (mix.size() < offset + part.size()) mix.resize(offset + part.size(), 0.0f);
    for (std::size_t i = 0; i < part.size(); ++i) mix[offset + i] += part[i];
  }
  return AudioClip::FromSamples(std::move(name), mix, sampleRate, 1);
}

}  // namespace eng::synth
