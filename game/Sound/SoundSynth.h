#pragma once
// The game's sound effects are made in code: small synthesised clips (tones,
// chirps and filtered noise) instead of shipped recordings. Each recipe
// knows its length, so a clip can be made the first time it sounds.
#include <cstdint>
#include <string>
#include <vector>

namespace game::synth {

inline constexpr int kSampleRate = 44100;

struct ClipRecipe {
  std::string name;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  float seconds = 0;  // the clip's length
};

// How many samples Render gives for the recipe.
inline std::int64_t Frames(const ClipRecipe& r) {
  return static_cast<std::int64_t>(static_cast<std::size_t>(r.seconds * kSampleRate));
}

// Every sound the game names, with the playback settings of its entry.
const std::vector<ClipRecipe>& Recipes();

// Mono samples in -1..1 at kSampleRate for the named sound; empty for unknown names.
std::vector<float> Render(const std::string& name);

}  // namespace game::synth
