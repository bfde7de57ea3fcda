// The stored sound setting.
#include "Config/PlayerSettings.h"
#include "FuzzSupport.h"

// Puts the input in the store as the sound setting, then reads it, prints it and saves it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Launch();
  eng::Prefs::Get().SetString(PlayerSettings::SAVE_KEY, std::string(fuzz::Text(data, size)));
  PlayerSettings& settings = GameConfig::playerSettings();
  (void)settings.ToString();
  settings.Save();
  return 0;
}
