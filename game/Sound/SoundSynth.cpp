/*
 * Builds the effects from arithmetic alone. A fixed table pairs playback settings with a function
 * that mixes tones, bells and noise into a zeroed buffer, then has Finish scale the mix to its
 * peak. Render finds the entry by name, sizes the buffer from the recipe's seconds and runs the
 * function. Generators add to the buffer instead of overwriting it, so layers may overlap and come
 * in any order, and they stop at its end. Noise seeds are fixed and nothing is cached, so asking
 * again for a clip computes the same samples anew.
 */
#include "Sound/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace game::synth {
namespace {

constexpr float kTau = 6.28318530718f;

// A float buffer we mix into, then convert once.
struct Buffer {
  std::vector<float> s;
  // Truncates to whole samples just as Frames does, so the two lengths agree: 0.75 s gives 33075
  // samples.
  explicit Buffer(float seconds) : s(static_cast<std::size_t>(seconds * kSampleRate), 0.0f) {}
  // A negative time counts as 0. A time past the end gives an index outside the buffer, which the
  // generators' loop conditions reject.
  std::size_t At(float t) const { return static_cast<std::size_t>(std::max(0.0f, t) * kSampleRate); }
};

enum class Wave { Sine, Square, Triangle, Saw };

float Osc(Wave w, float phase) {
  // Phase counts cycles, not radians, so only the fraction matters: 2.75 reads as 0.75.
  const float p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(p * kTau);
    case Wave::Square: return p < 0.5f ? 0.6f : -0.6f;
    // Runs from 1 at p = 0 through 0 at 0.25 to -1 at 0.5 and back. It starts at its peak, so it
    // needs the envelope's attack to begin from silence.
    case Wave::Triangle: return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    case Wave::Saw: return (2.0f * p - 1.0f) * 0.6f;
  }
  return 0;
}

// Attack then exponential decay, so every note starts without a click.
float Envelope(float t, float duration, float attack, float decayRate) {
  if (t < 0 || t > duration) return 0;
  // A zero attack means full level at once and avoids dividing by zero.
  const float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
  // The last 10 ms fade linearly to zero, whatever the decay has left: 5 ms before the end the
  // factor is 0.5. Without this a slowly decaying note would stop with a click.
  const float release = std::min(1.0f, (duration - t) / 0.01f);
  return a * std::exp(-decayRate * t) * release;
}

// A note whose frequency glides from f0 to f1.
void Tone(Buffer& b, float start, float duration, float f0, float f1, float gain, Wave wave = Wave::Sine,
          float decay = 4.0f, float attack = 0.005f) {
  float phase = 0;
  const std::size_t first = b.At(start);
  const std::size_t count = static_cast<std::size_t>(duration * kSampleRate);
  for (std::size_t i = 0; i < count && first + i < b.s.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float f = f0 + (f1 - f0) * (t / duration);
    // Adding up the phase step by step keeps a glide true. Computing f * t instead would
    // overshoot: a glide from 1800 to 1200 Hz would sound 600 Hz at its end.
    phase += f / kSampleRate;
    b.s[first + i] += gain * Envelope(t, duration, attack, decay) * Osc(wave, phase);
  }
}

// A bell: a few inharmonic partials that fade at different speeds.
void Bell(Buffer& b, float start, float f, float gain, float duration = 0.6f) {
  Tone(b, start, duration, f, f, gain, Wave::Sine, 5.0f, 0.002f);
  Tone(b, start, duration * 0.7f, f * 2.76f, f * 2.76f, gain * 0.35f, Wave::Sine, 8.0f, 0.002f);
  // The highest bell in the table, Note(34) at about 3136 Hz, puts this partial near 16.9 kHz. A
  // bell above about 4083 Hz would push it past half the sample rate, where it folds back as a
  // false lower tone.
  Tone(b, start, duration * 0.5f, f * 5.4f, f * 5.4f, gain * 0.15f, Wave::Sine, 12.0f, 0.002f);
}

// Noise through a one-pole low-pass whose cutoff moves from c0 to c1 (0..1).
void Noise(Buffer& b, float start, float duration, float gain, float c0, float c1, float decay, std::uint32_t seed) {
  std::uint32_t state = seed;
  float lp = 0;
  const std::size_t first = b.At(start);
  const std::size_t count = static_cast<std::size_t>(duration * kSampleRate);
  for (std::size_t i = 0; i < count && first + i < b.s.size(); ++i) {
    // Unsigned arithmetic wraps at 32 bits by definition, so a seed gives the same sequence on
    // every platform.
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones in this kind of generator. The 24 left fit a
    // float exactly and map to -1 up to just below 1.
    const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    const float t = static_cast<float>(i) / kSampleRate;
    const float c = c0 + (c1 - c0) * (t / duration);
    // Moves lp the fraction c of the way to the new value: c = 1 would pass the noise unchanged,
    // while 0.02 leaves a dull rumble.
    lp += c * (white - lp);
    b.s[first + i] += gain * Envelope(t, duration, 0.003f, decay) * lp;
  }
}

// Twelve semitones double the frequency: Note(12) is 880 Hz and Note(3) about 523 Hz.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// Normalised to a common peak so every effect sits at the same loudness
// before its entry's volume.
std::vector<float> Finish(const Buffer& b, float peak = 0.85f) {
  // Starting above zero keeps the division below valid for a silent buffer, which stays silent.
  float max = 1e-6f;
  for (float v : b.s) max = std::max(max, std::fabs(v));
  // A mix peaking at 1.7 is halved for a peak of 0.85, and a quiet one is raised. Gains within an
  // entry therefore only set the balance between its layers.
  const float scale = peak / max;
  std::vector<float> out(b.s.size());
  for (std::size_t i = 0; i < b.s.size(); ++i) out[i] = std::clamp(b.s[i] * scale, -1.0f, 1.0f);
  return out;
}

using Maker = std::function<std::vector<float>(Buffer&)>;

// A recipe and the function that fills its buffer. Layers reaching past the recipe's seconds are
// cut off, so the two must be changed together.
struct Entry {
  ClipRecipe recipe;
  Maker make;
};

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {{"Mouse Click", 0.6f, 1, false, 0.06f},
       [](Buffer& b) {
         Tone(b, 0, 0.05f, 1800, 1200, 0.8f, Wave::Triangle, 60);
         Noise(b, 0, 0.02f, 0.3f, 0.5f, 0.2f, 120, 7);
         return Finish(b, 0.7f);
       }},
      {{"Start", 0.8f, 1, false, 0.75f},
       [](Buffer& b) {
         const int notes[] = {3, 7, 10, 15};  // C, E, G, C: a bright major arpeggio
         for (int i = 0; i < 4; ++i) Tone(b, 0.11f * i, 0.35f, Note(notes[i]), Note(notes[i]), 0.5f, Wave::Triangle, 5);
         return Finish(b);
       }},
      {{"Key Prize", 0.9f, 1, false, 0.7f},
       [](Buffer& b) {
         Bell(b, 0, Note(22), 0.6f, 0.5f);
         Bell(b, 0.09f, Note(27), 0.6f, 0.55f);
         Bell(b, 0.18f, Note(34), 0.4f, 0.5f);
         return Finish(b);
       }},
      {{"Magical", 0.8f, 1, false, 1.1f},
       [](Buffer& b) {
         // Roots climb three semitones at a time from 10 to 31. The last bell starts at 0.49 s and
         // ends at 1.09 s, just inside the clip.
         for (int i = 0; i < 8; ++i) Bell(b, 0.07f * i, Note(10 + i * 3), 0.35f, 0.6f);
         Noise(b, 0, 1.0f, 0.08f, 0.9f, 0.6f, 3, 11);
         return Finish(b);
       }},
      {{"Spin1", 0.6f, 1, true, 0.48f},
       [](Buffer& b) {
         // A ratchet: one loop of evenly spaced clicks, seamless when repeated.
         for (int i = 0; i < 6; ++i) {
           // Six clicks 0.08 s apart fill the 0.48 s loop exactly, so the gap across the repeat
           // equals the others. Changing the count or spacing means changing the length too.
           Tone(b, 0.08f * i, 0.03f, 2400, 1500, 0.6f, Wave::Triangle, 90);
           Noise(b, 0.08f * i, 0.015f, 0.25f, 0.7f, 0.3f, 200, 3 + static_cast<std::uint32_t>(i));
         }
         return Finish(b, 0.6f);
       }},
      {{"Spin2", 0.9f, 1, false, 0.9f},
       [](Buffer& b) {
         Bell(b, 0, Note(15), 0.6f, 0.8f);
         Bell(b, 0.12f, Note(19), 0.5f, 0.75f);
         Bell(b, 0.24f, Note(22), 0.5f, 0.65f);
         return Finish(b);
       }},
      {{"Buy", 0.8f, 1, false, 0.45f},
       [](Buffer& b) {
         Tone(b, 0, 0.12f, Note(19), Note(19), 0.5f, Wave::Square, 14);
         Tone(b, 0.1f, 0.3f, Note(26), Note(26), 0.5f, Wave::Square, 8);
         Noise(b, 0.08f, 0.08f, 0.2f, 0.8f, 0.5f, 40, 5);
         return Finish(b, 0.75f);
       }},
      {{"Open Prize", 0.9f, 1, false, 0.9f},
       [](Buffer& b) {
         Noise(b, 0, 0.35f, 0.5f, 0.05f, 0.6f, 4, 13);
         for (int n : {3, 7, 10, 15}) Tone(b, 0.25f, 0.6f, Note(n), Note(n), 0.25f, Wave::Triangle, 4);
         return Finish(b);
       }},
      {{"Level Up", 0.9f, 1, false, 1.2f},
       [](Buffer& b) {
         const int melody[] = {3, 7, 10, 15, 10, 15};
         const float at[] = {0, 0.12f, 0.24f, 0.36f, 0.6f, 0.72f};
         for (int i = 0; i < 6; ++i)
           Tone(b, at[i], i == 5 ? 0.45f : 0.2f, Note(melody[i]), Note(melody[i]), 0.45f, Wave::Square, 5);
         // The first three arpeggio notes an octave lower, sounding under the final melody note.
         for (int n : {3, 7, 10}) Tone(b, 0.72f, 0.45f, Note(n - 12), Note(n - 12), 0.2f, Wave::Triangle, 3);
         return Finish(b, 0.8f);
       }},
      {{"TitTit", 0.5f, 1, true, 0.1f},
       [](Buffer& b) {
         // Type-writer beeps at the headline's pace (one every 0.05 s).
         Tone(b, 0, 0.025f, 1320, 1320, 0.6f, Wave::Square, 40);
         // Starts halfway through the 0.1 s loop, which keeps the beeps evenly spaced across the
         // repeat.
         Tone(b, 0.05f, 0.025f, 1175, 1175, 0.6f, Wave::Square, 40);
         return Finish(b, 0.5f);
       }},
      {{"Close Door", 0.8f, 1, false, 0.6f},
       [](Buffer& b) {
         Noise(b, 0, 0.4f, 0.6f, 0.02f, 0.15f, 6, 17);         // the slide
         Tone(b, 0.35f, 0.2f, 110, 70, 0.7f, Wave::Sine, 20);  // the thud
         return Finish(b);
       }},
      {{"Kill", 0.9f, 1, false, 0.45f},
       [](Buffer& b) {
         Noise(b, 0, 0.12f, 0.6f, 0.9f, 0.3f, 25, 19);
         Tone(b, 0.02f, 0.35f, 520, 90, 0.6f, Wave::Saw, 8);
         return Finish(b);
       }},
      {{"Gun", 0.9f, 1, false, 0.55f},
       [](Buffer& b) {
         // The cutoff falls from 0.9 to 0.05, so a bright crack darkens into a rumble.
         Noise(b, 0, 0.45f, 0.9f, 0.9f, 0.05f, 12, 23);
         Tone(b, 0, 0.25f, 160, 45, 0.8f, Wave::Sine, 14);
         return Finish(b);
       }},
      {{"Report", 0.9f, 1, false, 1.2f},
       [](Buffer& b) {
         // A two-tone alarm.
         for (int i = 0; i < 4; ++i)
           Tone(b, 0.3f * i, 0.28f, i % 2 ? 660.f : 880.f, i % 2 ? 660.f : 880.f, 0.5f, Wave::Square, 1, 0.01f);
         return Finish(b, 0.75f);
       }},
      {{"Step", 0.45f, 1, true, 0.5f},
       [](Buffer& b) {
         // Two soft footfalls per loop.
         for (float t : {0.0f, 0.25f}) {
           Tone(b, t, 0.08f, 140, 90, 0.7f, Wave::Sine, 40);
           Noise(b, t, 0.05f, 0.3f, 0.2f, 0.05f, 60, 29);
         }
         return Finish(b, 0.6f);
       }},
      {{"Vent", 0.9f, 1, false, 0.8f},
       [](Buffer& b) {
         Tone(b, 0, 0.3f, 620, 640, 0.35f, Wave::Square, 12);  // metal clank
         Tone(b, 0, 0.3f, 910, 900, 0.25f, Wave::Square, 14);
         Noise(b, 0.1f, 0.6f, 0.5f, 0.3f, 0.02f, 4, 31);  // the slide down
         return Finish(b);
       }},
      {{"Broom", 0.6f, 1, true, 0.8f},
       [](Buffer& b) {
         // Brushing strokes, looped while the body is cleaned.
         Noise(b, 0, 0.35f, 0.7f, 0.15f, 0.5f, 3, 37);
         // Mirrors the first stroke with a falling cutoff. Each stroke leaves 0.05 s of silence,
         // so the 0.8 s loop repeats evenly.
         Noise(b, 0.4f, 0.35f, 0.7f, 0.5f, 0.15f, 3, 41);
         return Finish(b, 0.6f);
       }},
  };
  return entries;
}

}  // namespace

// Copies the settings out of the table once, on the first call. The list then lives as long as the
// program, so the returned reference stays valid.
const std::vector<ClipRecipe>& Recipes() {
  static const std::vector<ClipRecipe> recipes = [] {
    std::vector<ClipRecipe> r;
    for (const auto& e : Entries()) r.push_back(e.recipe);
    return r;
  }();
  return recipes;
}

std::vector<float> Render(const std::string& name) {
  for (const auto& e : Entries())
    if (e.recipe.name == name) {
      Buffer b(e.recipe.seconds);
      return e.make(b);
    }
  return {};
}

}  // namespace game::synth
