#pragma once
// The player's sound setting, saved under "PlayerSettings".
#include <string>

class PlayerSettings {
 public:
  static constexpr const char* SAVE_KEY = "PlayerSettings";

  bool soundOn = true;

  static PlayerSettings CreateDefault();
  // The saved record, or the default (sound on). Never writes; an unreadable
  // string stays in the store until the next save.
  static PlayerSettings Load();
  void Save() const;
  std::string ToString() const;

  template <class V>
  void Fields(V& v) {
    v("soundOn", soundOn);
  }
};
