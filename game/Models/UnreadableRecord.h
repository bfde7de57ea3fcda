#pragma once
// A saved record that no longer parses is never simply written over: its
// text is first copied to a backup key beside it ("<key>.unreadable", then
// "<key>.unreadable.2" and so on), so a later fix-up can still find it. An
// older backup is never overwritten; the same text is kept only once.
#include <string>

namespace eng {
class Store;
}

namespace UnreadableRecord {
// Copies `text` to the first free backup key of `key`, saves the store and
// returns that key.
std::string KeepAside(eng::Store& store, const std::string& key, const std::string& text);
}  // namespace UnreadableRecord
