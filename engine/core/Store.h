#pragma once
// The persistent key-value store: integers and strings under text keys.
// Set* changes the value in memory; Save() writes every change since the last
// save to disk in one transaction. The disk form is an SQLite database,
// "prefs.db" with one table prefs(key TEXT PRIMARY KEY, value), so a player's
// save reads with standard tools.
//
// A save is only ever moved aside when it is really damaged (SQLite calls it
// corrupt or not a database, or its integrity check fails). A save that is
// merely unavailable right now (locked by another process, a full disk, a
// directory the game cannot write) is left as it is: the store loads what it
// can read, read-only if need be, keeps the game's changes in memory, says
// once that progress cannot be saved, and tries again every few seconds
// (EndOfFrame) until they land, and once more when the game quits (SaveNow).
// A save it could not read at all is never written over: when it becomes
// reachable later, the values found there are kept.
//
// While the game plays, the saves of one frame are collected and committed
// together at its end (CollectSavesPerFrame): a win that raises the level and
// pays the money reaches the disk whole or not at all, even when the game is
// killed in between. No frame waits more than kFrameLockWait for a lock.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Store {
 public:
  using Value = std::variant<std::int64_t, std::string>;

  // The longest a save during play waits for another program's lock.
  static constexpr double kFrameLockWait = 0.1;
  // The longest the last save at quit waits for it.
  static constexpr double kQuitLockWait = 0.5;

  // The store's sense of time: the clock of the retry interval and of lock
  // waits, and the pause while a lock is waited for. Tests give a clock of
  // their own and pauses that move it on instead of sleeping.
  struct Timing {
    std::function<double()> now;  // seconds
    std::function<void(double seconds)> wait;
  };
  static Timing RealTiming();

  // The points of a commit where a test can step in: to stop the process
  // there (and kill it) or to make the commit fail there.
  enum class CommitPoint { Begun, RowWritten, Committing, Committed };
  // Called at each point of every commit; false makes the commit fail there
  // (at Committed it is already on disk).
  using CommitHook = std::function<bool(CommitPoint)>;

  // Opens (or creates) the database in `directory`. A damaged database is
  // moved aside, never deleted, and the store starts empty with one error line;
  // an unavailable one is handled as above. An empty directory gives a store
  // that lives in memory only.
  static std::unique_ptr<Store> Open(const std::string& directory);
  static std::unique_ptr<Store> InMemory();
  // Loads what can be read of the database in `directory` and never writes
  // to it: for a game that cannot make sure it is the only one on the
  // directory (`why` says why, for the one error line).
  static std::unique_ptr<Store> OpenReadOnly(const std::string& directory, const std::string& why);

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  // Commits pending changes, or, while saves are collected per frame, asks
  // for them to be committed at the end of the frame. Returns false when they
  // could not be written (or saving is blocked); the changes stay pending.
  // The first failure logs one error line; while saving is blocked, the disk
  // is tried again at most once per retry interval.
  bool Save();

  // On: Save() only asks, and EndOfFrame() commits what the frame asked for.
  void CollectSavesPerFrame(bool on) { collect_ = on; }
  // Commits what was asked to be saved; while saving is blocked, tries again
  // once the retry interval has passed since the last try.
  void EndOfFrame();
  // One last try now, whatever the retry interval, waiting at most
  // `lockWaitSeconds` for a lock, for the moment the game may be gone
  // after (`moment`: "at quit", "as the page is hidden"). Logs whether
  // what was asked to be saved landed; true when nothing is left unsaved.
  bool SaveNow(std::string_view moment, double lockWaitSeconds = kQuitLockWait);
  // Something was asked to be saved and has not landed yet.
  bool savePending() const { return saveWanted_; }

  void SetTiming(Timing timing) { timing_ = std::move(timing); }
  void SetCommitHook(CommitHook hook) { commitHook_ = std::move(hook); }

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
  static constexpr double kRetrySeconds = 5.0;

  const std::map<std::string, Value>& All() const { return values_; }
  const std::string& Path() const { return path_; }

  struct Db;  // the SQLite connection, private to Store.cpp

 private:
  Store() = default;
  void Block(const std::string& why);
  bool Reconnect(double deadline);
  bool Write(double deadline);
  // One try at the disk, waiting for a lock until `lockWaitSeconds` from now.
  bool Commit(double lockWaitSeconds, bool whateverTheInterval);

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
  double retrySeconds_ = kRetrySeconds;
  double nextRetry_ = 0;  // on timing_'s clock
  bool collect_ = false;
  bool saveWanted_ = false;
  Timing timing_ = RealTiming();
  CommitHook commitHook_;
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
