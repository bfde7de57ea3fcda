#pragma once
// The game's sound effects are made in code at start-up: small synthesised
// clips (tones, chirps and filtered noise) instead of shipped recordings.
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
};

// Every sound the game names, with the playback settings of its entry.
const std::vector<ClipRecipe>& Recipes();

// Mono samples in -1..1 at kSampleRate for the named sound; empty for unknown names.
std::vector<float> Render(const std::string& name);

}  // namespace game::synth
