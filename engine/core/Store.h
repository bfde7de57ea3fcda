#pragma once
// The persistent key-value store: integers and strings under text keys.
// Set* changes the value in memory; Save() writes every change since the last
// save to disk in one transaction. The disk form is an SQLite database,
// "prefs.db" with one table prefs(key TEXT PRIMARY KEY, value), so a player's
// save reads with standard tools.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace eng {

class Store {
 public:
  using Value = std::variant<std::int64_t, std::string>;

  // Opens (or creates) the database in `directory`. An unreadable database is
  // moved aside, never deleted, and the store starts empty with one error line.
  // An empty directory gives a store that lives in memory only.
  static std::unique_ptr<Store> Open(const std::string& directory);
  static std::unique_ptr<Store> InMemory();

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  // Commits pending changes. Returns false (and logs) when the disk write failed;
  // the changes stay pending for the next save.
  bool Save();

  const std::map<std::string, Value>& All() const { return values_; }
  const std::string& Path() const { return path_; }

  struct Db;  // the SQLite connection, private to Store.cpp

 private:
  Store() = default;
  std::map<std::string, Value> values_;
  // Keys changed since the last save; nullopt marks a deletion.
  std::map<std::string, std::optional<Value>> pending_;
  std::unique_ptr<Db> db_;
  std::string path_;
};

// The process's store, as the game reaches it (like a platform's preferences).
// Until one is installed it is an empty store in memory.
namespace Prefs {
Store& Get();
// Replaces the store; returns the previous one.
std::unique_ptr<Store> Install(std::unique_ptr<Store> store);
}  // namespace Prefs

// The player's data directory: $STOWAWAY_DATA_DIR, else $XDG_DATA_HOME/stowaway,
// else ~/.local/share/stowaway. Created if missing.
std::string DefaultDataDirectory();

}  // namespace eng
