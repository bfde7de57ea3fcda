#pragma once
// The persistent key-value store: integers and strings under text keys.
// Set* changes the value in memory; Save() writes every change since the last
// save to disk in one transaction. The disk form is an SQLite database,
// "prefs.db" with one table prefs(key TEXT PRIMARY KEY, value), so a player's
// save reads with standard tools.
//
// A save is only ever moved aside when it is really damaged (SQLite calls it
// corrupt or not a database, or its integrity check fails). A save that is
// merely unavailable right now (locked by another process beyond the busy
// timeout, a full disk, a directory the game cannot write) is left as it is:
// the store loads what it can read, read-only if need be, keeps the game's
// changes in memory, says once that progress cannot be saved, and tries
// again on a later save. A save it could not read at all is never written
// over: when it becomes reachable later, the values found there are kept.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace eng {

class Store {
 public:
  using Value = std::variant<std::int64_t, std::string>;

  // Opens (or creates) the database in `directory`. A damaged database is
  // moved aside, never deleted, and the store starts empty with one error line;
  // an unavailable one is handled as above. An empty directory gives a store
  // that lives in memory only.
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
  // Commits pending changes. Returns false when they could not be written;
  // the changes stay pending for the next save. The first failure logs one
  // error line; while saving is blocked, a save tries the disk again at most
  // once per retry interval, so a locked or full disk never stalls the frame.
  bool Save();

  // True while the game's progress cannot be saved (see above).
  bool SavingBlocked() const { return blocked_; }
  // Counts the times saving became blocked, so a notice can show each once.
  int blockedEpisodes() const { return blockedEpisodes_; }
  // Why saving is blocked, for the log and the screen; empty when it is not.
  const std::string& problem() const { return problem_; }
  // Seconds between tries of the disk while saving is blocked (tests shorten it).
  // The next save tries at once.
  void SetRetryInterval(double seconds) {
    retrySeconds_ = seconds;
    nextRetry_ = 0;
  }

  const std::map<std::string, Value>& All() const { return values_; }
  const std::string& Path() const { return path_; }

  struct Db;  // the SQLite connection, private to Store.cpp

 private:
  Store() = default;
  void Block(const std::string& why);
  bool Reconnect();
  bool Write();

  std::map<std::string, Value> values_;
  // Keys changed since the last save; nullopt marks a deletion.
  std::map<std::string, std::optional<Value>> pending_;
  std::unique_ptr<Db> db_;
  std::string path_;
  bool blocked_ = false;
  bool retryable_ = true;  // false when a damaged file could not be moved aside
  // The file on disk may hold more than was read at start (it could not be
  // read at all, or only without its newest journal). `readAtStart_` is what
  // was read; once the file opens, values found there that differ from it are
  // the player's and this run does not write over them (`keepOnDisk_`).
  bool unread_ = false;
  std::map<std::string, Value> readAtStart_;
  std::set<std::string> keepOnDisk_;
  int blockedEpisodes_ = 0;
  std::string problem_;
  double retrySeconds_ = 5.0;
  double nextRetry_ = 0;  // steady-clock seconds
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
