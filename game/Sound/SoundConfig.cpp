#include "Sound/SoundConfig.h"

#include <algorithm>
#include <cmath>

#include "Sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"

void SoundConfig::SetSoundVolumne(float volume) {
  eng::World* world = SoundManager::GameWorld();
  if (!world) return;
  // A volume that is not a number silences rather than spreading into every source.
  const float level = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  for (eng::AudioSource* source : world->FindObjectsOfType<eng::AudioSource>(true)) source->SetVolume(level);
}
