/*
 * Finds a backup key for an unreadable record and stores its text there.
 */
#include "Models/UnreadableRecord.h"

#include "engine/core/Store.h"

namespace UnreadableRecord {

std::string KeepAside(eng::Store& store, const std::string& key, const std::string& text) {
  const std::string base = key + ".unreadable";
  std::string backup = base;
  // If the base key and ".2" hold other texts, this one goes to ".3".
  for (int n = 2; store.HasKey(backup); ++n) {
    if (store.GetString(backup) == text) return backup;
    backup = base + "." + std::to_string(n);
  }
  store.SetString(backup, text);
  store.Save();
  return backup;
}

}  // namespace UnreadableRecord
