#pragma once
// Sets the volume of every audio source in the game's world at once, the
// sound manager's own sources and any other. Nothing in the game calls it;
// it is kept for switching all sound on or off in one go.
class SoundConfig {
 public:
  SoundConfig() = delete;

  // Every audio source present gets `volume`, clamped to 0..1; with none
  // present nothing happens.
  static void SetSoundVolumne(float volume);
  static void OnSound() { SetSoundVolumne(1); }
  static void OffSound() { SetSoundVolumne(0); }
};
