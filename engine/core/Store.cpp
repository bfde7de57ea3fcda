/*
 * Keeps key/value preferences in memory and mirrors them to an SQLite file. Open reads the rows
 * into values_; from then on the getters read that map alone, while the setters change it and note
 * the change in pending_. Save, EndOfFrame and SaveNow lead to Commit, which reopens the file if
 * needed and has Write put the pending changes into one transaction. When the file can't be
 * written the store is blocked: play goes on from memory, pending_ keeps the changes, and Commit
 * tries again at intervals unless retryable_ is false. Prefs holds the store in use.
 */
#include "engine/core/Store.h"
#include "engine/core/PersistentStorage.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/core/Log.h"

namespace eng {

// One SQLite connection, closed on destruction. `timing` points into the Store that opened it, so
// a Db must not outlive that Store.
struct Store::Db {
  sqlite3* handle = nullptr;
  bool readOnly = false;
  // A lock held elsewhere is waited for until then (on `timing`'s clock).
  const Timing* timing = nullptr;
  double deadline = 0;
  ~Db() {
    if (handle) sqlite3_close(handle);
  }
  bool Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  std::string Error() const { return handle ? sqlite3_errmsg(handle) : "no database"; }
  // Without a handle SQLite has no code to give; SQLITE_CANTOPEN makes Classify answer
  // Unavailable, so the file is not taken for damaged.
  int Code() const { return handle ? sqlite3_errcode(handle) : SQLITE_CANTOPEN; }
};

namespace fs = std::filesystem;

namespace {

// At launch, before the first frame, a lock is waited for longer.
constexpr double kOpenLockWait = 2.0;
constexpr double kOpenRetryPause = 0.25;
// Waiting for a lock, the store looks again this often.
constexpr double kLockPollSeconds = 0.005;

// SQLite's busy handler: waits in short steps until the connection's deadline.
int WaitForLock(void* arg, int /*tries*/) {
  const auto* db = static_cast<const Store::Db*>(arg);
  // The deadline is a fixed point in time, so the statements of one opening or one commit share a
  // single allowance. With 0.012 s left the waits are 0.005, 0.005 and about 0.002 s; then the 0
  // makes SQLite give up with SQLITE_BUSY.
  const double left = db->deadline - db->timing->now();
  if (left <= 0) return 0;
  db->timing->wait(std::min(left, kLockPollSeconds));
  return 1;
}

// How a file that did not open is to be treated.
enum class Trouble { None, Damaged, Unavailable };

Trouble Classify(int code) {
  // Extended codes carry the primary one in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xff is 5, SQLITE_BUSY. Damaged lets Open move the file aside, so an unknown code must land in
  // the default.
  switch (code & 0xff) {
    case SQLITE_OK: return Trouble::None;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Trouble::Damaged;
    default: return Trouble::Unavailable;  // busy, locked, full, read-only, I/O, cannot open, ...
  }
}

enum class Access { ReadWrite, ReadOnly, Immutable };

// SQLite's URI form of a path: '%', '?' and '#' are escaped.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    // '#' is 0x23, so "a#b" becomes "file:a%23b"; unescaped, SQLite would take the rest as a
    // fragment and open "a".
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += hex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

struct Opened {
  std::unique_ptr<Store::Db> db;
  Trouble trouble = Trouble::None;
  bool locked = false;  // another connection holds the file
  std::string reason;
};

// Opens the file, checks its integrity and reads every row into `values`,
// waiting for a lock held elsewhere until `deadline`.
Opened OpenAndRead(const std::string& path, Access access, const Store::Timing& timing, double deadline,
                   std::map<std::string, Store::Value>& values) {
  Opened out;
  auto db = std::make_unique<Store::Db>();
  db->timing = &timing;
  db->deadline = deadline;
  // Takes the message and code while the connection is still open, and empties `values` so that a
  // reading broken off halfway leaves no rows behind.
  auto fail = [&](Trouble trouble) {
    out.trouble = trouble;
    out.reason = db->Error();
    const int primary = db->Code() & 0xff;
    out.locked = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    values.clear();
    return std::move(out);
  };
  int rc;
  if (access == Access::ReadWrite) {
    rc = sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  } else {
    db->readOnly = true;
    // mode=ro still takes locks and follows the journal; immutable=1 tells SQLite that the file
    // can't change, so it does neither.
    const std::string uri = FileUri(path, access == Access::ReadOnly ? "mode=ro" : "immutable=1");
    rc = sqlite3_open_v2(uri.c_str(), &db->handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  }
  if (rc != SQLITE_OK) return fail(Classify(rc));
  // SQLite quietly opens a file it cannot write read-only; the caller must know.
  if (access == Access::ReadWrite && sqlite3_db_readonly(db->handle, "main") == 1) {
    out.trouble = Trouble::Unavailable;
    out.reason = "the file or its directory is read-only";
    values.clear();
    return out;
  }
  sqlite3_extended_result_codes(db->handle, 1);
  sqlite3_busy_handler(db->handle, WaitForLock, db.get());
  if (access == Access::ReadWrite) {
    // WAL with NORMAL sync: a killed process loses nothing that was committed.
    if (!db->Exec("PRAGMA journal_mode=WAL;") || !db->Exec("PRAGMA synchronous=NORMAL;") ||
        !db->Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);"))
      return fail(Classify(db->Code()));
  }
  sqlite3_stmt* stmt = nullptr;
  // A damaged page that happens to read is still damage: check before trusting rows.
  if (sqlite3_prepare_v2(db->handle, "PRAGMA integrity_check(1);", -1, &stmt, nullptr) != SQLITE_OK)
    return fail(Classify(db->Code()));
  // A healthy database gives the single row "ok"; the argument 1 stops the check at the first
  // problem found.
  rc = sqlite3_step(stmt);
  std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(stmt, 0)
                            ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                            : "";
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return fail(Classify(db->Code()));
  if (verdict != "ok") {
    out.trouble = Trouble::Damaged;
    out.reason = "integrity check: " + verdict;
    values.clear();
    return out;
  }
  if (sqlite3_prepare_v2(db->handle, "SELECT key, value FROM prefs;", -1, &stmt, nullptr) != SQLITE_OK) {
    // A database without our table (or with another shape) is not a save of ours.
    const Trouble t = Classify(db->Code());
    // SQLITE_ERROR is what a missing table or column gives here. Classify alone would call it
    // Unavailable, and Open would retry the file instead of moving it aside.
    return fail((db->Code() & 0xff) == SQLITE_ERROR ? Trouble::Damaged : t);
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (!key) continue;
    if (sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
      values[key] = static_cast<std::int64_t>(sqlite3_column_int64(stmt, 1));
    } else {
      // The text must be fetched before its byte count, because the fetch may convert the value: a
      // real 1.5 becomes "1.5" with 3 bytes. A NULL value ends up as an empty string.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      const int bytes = sqlite3_column_bytes(stmt, 1);
      values[key] = text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return fail(Classify(db->Code()));
  out.db = std::move(db);
  return out;
}

// Renames the file (and its journal files) to "<path>.unreadable-<time>".
// Returns the new name, or nullopt with the reason when the rename failed.
std::optional<std::string> MoveAside(const std::string& path, std::string& why) {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string target = path + ".unreadable-" + std::to_string(stamp);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    why = ec.message();
    return std::nullopt;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code e2;
    // The journal goes with its database; left at the old name, it would lie beside the new file
    // that Open creates next.
    if (fs::exists(path + suffix, e2)) fs::rename(path + suffix, target + suffix, e2);
  }
  return target;
}

}  // namespace

Store::Timing Store::RealTiming() {
  return Timing{
      [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
      [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }};
}

// path_ stays empty, which Commit takes as having nowhere to write: it drops the pending changes
// and reports success.
std::unique_ptr<Store> Store::InMemory() { return std::unique_ptr<Store>(new Store()); }

std::unique_ptr<Store> Store::Open(const std::string& directory) {
  auto store = std::unique_ptr<Store>(new Store());
  if (directory.empty()) return store;
  std::error_code ec;
  fs::create_directories(directory, ec);
  store->path_ = (fs::path(directory) / "prefs.db").string();
  const std::string& path = store->path_;
  // Has to be asked before the first attempt, since opening for writing creates the file.
  const bool existed = fs::exists(path, ec);

  const Timing& timing = store->timing_;
  Opened opened;
  // Only Unavailable is worth a second attempt. With a lock held throughout, the launch waits
  // about 2.0 + 0.25 + 2.0 = 4.25 s here.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt > 0) timing.wait(kOpenRetryPause);
    opened = OpenAndRead(path, Access::ReadWrite, timing, timing.now() + kOpenLockWait, store->values_);
    if (opened.trouble != Trouble::Unavailable) break;
  }
  if (opened.trouble == Trouble::None) {
    store->db_ = std::move(opened.db);
    return store;
  }

  if (opened.trouble == Trouble::Unavailable) {
    const std::string why = opened.reason;
    if (!existed) {
      // Nothing to protect. A failed first write can leave an empty file: remove it.
      std::error_code e2;
      if (fs::exists(path, e2) && fs::file_size(path, e2) == 0) fs::remove(path, e2);
      store->Block("saved data cannot be created at " + path + " (" + why + ")");
      Log::Error("Progress cannot be saved right now: the saved data cannot be created at " + path + " (" + why +
                 "); the game retries later");
      return store;
    }
    // Load what can be read. Without its journal files at hand (a read-only
    // directory) SQLite reads the main file only as immutable.
    const bool locked = opened.locked;
    opened = OpenAndRead(path, Access::ReadOnly, timing, timing.now() + kFrameLockWait, store->values_);
    bool stale = false;
    if (opened.trouble == Trouble::Unavailable) {
      opened = OpenAndRead(path, Access::Immutable, timing, timing.now() + kFrameLockWait, store->values_);
      // Read past any lock and without the journal: the file may hold newer
      // commits than what was read, or be written to right now, so what
      // looks damaged then proves nothing.
      stale = true;
      if (opened.trouble == Trouble::Damaged && locked) opened.trouble = Trouble::Unavailable;
    }
    if (opened.trouble == Trouble::None) {
      // Everything is read: the connection would only hold locks on another's file.
      opened.db.reset();
      store->unread_ = stale;
      // Reconnect compares the file with this copy to tell which values this run has really seen.
      if (stale) store->readAtStart_ = store->values_;
      store->Block("saved data at " + path + " cannot be written (" + why + ")");
      Log::Error("Progress cannot be saved right now: the saved data at " + path + " cannot be written (" + why +
                 "); it was loaded read-only" + (stale ? " (without its newest changes, if any)" : "") +
                 " and the game retries later");
      return store;
    }
  }
  if (opened.trouble == Trouble::Unavailable) {
    // Nothing could be read: play on with empty data and never write over the file.
    const std::string why = opened.reason;
    store->values_.clear();
    // readAtStart_ stays empty, so on reconnecting every key found in the file counts as unseen
    // and is kept.
    store->unread_ = true;
    store->Block("saved data at " + path + " cannot be read (" + why + ")");
    Log::Error("Progress cannot be saved right now: the saved data at " + path + " cannot be read (" + why +
               "); it is left untouched, the game starts with empty saved data and retries later");
    return store;
  }

  // Really damaged: keep the file, start over beside it.
  std::string renameError;
  const auto target = MoveAside(path, renameError);
  if (!target) {
    store->values_.clear();
    // From here on Commit returns before opening the file, which keeps the damaged original from
    // being overwritten.
    store->retryable_ = false;
    store->Block("damaged saved data at " + path + " cannot be moved aside");
    Log::Error("The saved data at " + path + " is damaged (" + opened.reason + ") and could not be moved aside (" +
               renameError +
               "); it is left as it is, the game starts with empty saved data and progress cannot "
               "be saved in this run");
    return store;
  }
  Log::Error("The saved data at " + path + " is damaged (" + opened.reason + "); it was moved aside to " + *target +
             " and the game starts with empty saved data");
  store->values_.clear();
  Opened fresh = OpenAndRead(path, Access::ReadWrite, timing, timing.now() + kOpenLockWait, store->values_);
  if (fresh.trouble == Trouble::None) {
    store->db_ = std::move(fresh.db);
  } else {
    store->values_.clear();
    store->Block("saved data cannot be created at " + path + " (" + fresh.reason + ")");
    Log::Error("Progress cannot be saved right now: the saved data cannot be created at " + path + " (" + fresh.reason +
               "); the game retries later");
  }
  return store;
}

std::unique_ptr<Store> Store::OpenReadOnly(const std::string& directory, const std::string& why) {
  auto store = std::unique_ptr<Store>(new Store());
  store->path_ = (fs::path(directory) / "prefs.db").string();
  store->retryable_ = false;
  const std::string& path = store->path_;
  std::error_code ec;
  if (fs::exists(path, ec)) {
    const Timing& timing = store->timing_;
    Opened opened = OpenAndRead(path, Access::ReadOnly, timing, timing.now() + kOpenLockWait, store->values_);
    // Any trouble, damage included, gets the second reading, as this run neither moves nor writes
    // the file. The connection closes at the end of this block, so db_ stays null.
    if (opened.trouble != Trouble::None)
      opened = OpenAndRead(path, Access::Immutable, timing, timing.now() + kOpenLockWait, store->values_);
    if (opened.trouble != Trouble::None) store->values_.clear();
  }
  store->Block("saved data at " + path + " is read-only in this run (" + why + ")");
  Log::Error("Progress cannot be saved in this run: " + why + ", so the game cannot make sure it is the only one on " +
             directory + "; the saved data was loaded read-only and is never written");
  return store;
}

Store::~Store() = default;

bool Store::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int Store::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const auto* i = std::get_if<std::int64_t>(&it->second)) return static_cast<int>(*i);
  return fallback;
}

std::string Store::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

void Store::SetInt(const std::string& key, int value) {
  values_[key] = static_cast<std::int64_t>(value);
  pending_[key] = values_[key];
}

void Store::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  pending_[key] = values_[key];
}

void Store::DeleteKey(const std::string& key) {
  values_.erase(key);
  // An empty optional is the order to delete; merely erasing the pending entry would leave the row
  // in the file.
  pending_[key] = std::nullopt;
}

void Store::Block(const std::string& why) {
  problem_ = why;
  // Each failed attempt puts the next one retrySeconds_ ahead, while blockedEpisodes_ counts a run
  // of failures once.
  nextRetry_ = timing_.now() + retrySeconds_;
  if (blocked_) return;
  blocked_ = true;
  ++blockedEpisodes_;
}

// Tries to open the file for writing again.
bool Store::Reconnect(double deadline) {
  if (!retryable_) return false;
  // Read into a separate map, so that values_ keeps what this run has changed.
  std::map<std::string, Value> onDisk;
  Opened opened = OpenAndRead(path_, Access::ReadWrite, timing_, deadline, onDisk);
  if (opened.trouble != Trouble::None) {
    problem_ = "saved data at " + path_ + " cannot be written (" + opened.reason + ")";
    return false;
  }
  if (unread_) {
    // Values this run did not see at start are the player's: they win.
    for (const auto& [key, value] : onDisk) {
      // Say the start saw a=1 and the file now has a=1 and b=2. `a` is unchanged, so a pending a=5
      // is written; `b` was not seen, so it goes to keepOnDisk_ and its pending change is dropped.
      // values_ is left alone, so the getters go on returning this run's own values.
      auto seen = readAtStart_.find(key);
      if (seen != readAtStart_.end() && seen->second == value) continue;
      keepOnDisk_.insert(key);
      pending_.erase(key);
    }
    unread_ = false;
    readAtStart_.clear();
    if (!keepOnDisk_.empty())
      Log::Info("The saved data at " + path_ +
                " can be written again; the values saved there that were not read "
                "at start are kept as they are (" +
                std::to_string(keepOnDisk_.size()) + ")");
  }
  db_ = std::move(opened.db);
  return true;
}

bool Store::Write(double deadline) {
  // Reconnect dropped these once already, but the setters may have queued them again since. If
  // nothing else is left, the call succeeds without a transaction.
  for (const std::string& key : keepOnDisk_) pending_.erase(key);
  if (pending_.empty()) return true;
  db_->deadline = deadline;
  sqlite3* h = db_->handle;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  std::string error;
  // A test stepping in where a real fault could strike.
  auto stepIn = [&](CommitPoint point) {
    // Without a hook each step passes; a hook that returns false sends Write down its ordinary
    // failure path, rollback included.
    if (!commitHook_ || commitHook_(point)) return true;
    error = "a fault was injected";
    return false;
  };
  // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not halfway
  // through the rows. The steps that follow run only while `ok` holds.
  bool ok = db_->Exec("BEGIN IMMEDIATE;");
  if (!ok) error = db_->Error();
  ok = ok && stepIn(CommitPoint::Begun);
  ok = ok && sqlite3_prepare_v2(h,
                                "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value=excluded.value;",
                                -1, &upsert, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(h, "DELETE FROM prefs WHERE key=?1;", -1, &erase, nullptr) == SQLITE_OK;
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* stmt = value ? upsert : erase;
    // The two statements serve all the rows, and SQLite refuses new bindings until a stepped
    // statement is reset.
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
      if (const auto* i = std::get_if<std::int64_t>(&*value)) {
        sqlite3_bind_int64(stmt, 2, *i);
      } else {
        const auto& s = std::get<std::string>(*value);
        sqlite3_bind_text(stmt, 2, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok) error = db_->Error();
    ok = ok && stepIn(CommitPoint::RowWritten);
  }
  sqlite3_finalize(upsert);
  sqlite3_finalize(erase);
  ok = ok && stepIn(CommitPoint::Committing);
  if (ok) {
    ok = db_->Exec("COMMIT;");
    if (!ok) error = db_->Error();
  }
  if (!ok) {
    // A failed prepare sets no message above. It has to be fetched before ROLLBACK, which replaces
    // the connection's last error.
    if (error.empty()) error = db_->Error();
    db_->Exec("ROLLBACK;");
    problem_ = "writing " + path_ + " failed (" + error + ")";
    return false;
  }
  // Cleared only after COMMIT went through; a failure keeps the changes for the next attempt.
  pending_.clear();
  if (commitHook_) commitHook_(CommitPoint::Committed);
  return true;
}

bool Store::Commit(double lockWaitSeconds, bool whateverTheInterval) {
  if (pending_.empty() || path_.empty()) {
    pending_.clear();  // nothing to write, or a store in memory only
    saveWanted_ = false;
    return true;
  }
  if (blocked_ && !retryable_) return false;
  const double now = timing_.now();
  // Returning here leaves nextRetry_ alone; if it were moved, a game that saves often would keep
  // putting off its own retry.
  if (blocked_ && !whateverTheInterval && now < nextRetry_) return false;
  const double deadline = now + lockWaitSeconds;
  // Reconnect runs only when there is no writable connection, and shares the deadline with Write.
  // Each leaves its reason in problem_ on failure, which the block and the log line below rely on.
  const bool ok = (db_ && !db_->readOnly) || Reconnect(deadline) ? Write(deadline) : false;
  if (!ok) {
    const bool first = !blocked_;
    Block(problem_);
    if (first) Log::Error("Progress cannot be saved right now: " + problem_ + "; the game keeps it and retries later");
    return false;
  }
  // A failure returns above with saveWanted_ still set, which makes EndOfFrame try again.
  saveWanted_ = false;
  if (blocked_) {
    blocked_ = false;
    problem_.clear();
    Log::Info("Progress is saved again to " + path_);
  }
  FlushPersistentStorage();
  return true;
}

bool Store::Save() {
  saveWanted_ = true;
  // When saves are collected, the answer tells whether the store was already blocked, as the
  // writing waits for EndOfFrame.
  if (collect_) return !blocked_;
  return Commit(kFrameLockWait, false);
}

void Store::EndOfFrame() {
  if (saveWanted_) Commit(kFrameLockWait, false);
}

bool Store::SaveNow(std::string_view moment, double lockWaitSeconds) {
  // Changes made without a call to Save are not written here.
  if (!saveWanted_) return true;
  if (Commit(lockWaitSeconds, true)) {
    if (!path_.empty()) Log::Info("Progress is saved " + std::string(moment));
    return true;
  }
  Log::Error("Progress could not be saved " + std::string(moment) + ": " + problem_ +
             "; what changed since the last save is lost");
  return false;
}

namespace Prefs {
namespace {
// Made on first use, so Get has a store to return even before Install is called.
std::unique_ptr<Store>& Slot() {
  static std::unique_ptr<Store> store = Store::InMemory();
  return store;
}
}  // namespace
Store& Get() { return *Slot(); }
// The caller owns the store it gets back; references from an earlier Get point to that one and end
// with it. Null installs an empty store in memory.
std::unique_ptr<Store> Install(std::unique_ptr<Store> store) {
  auto old = std::move(Slot());
  Slot() = store ? std::move(store) : Store::InMemory();
  return old;
}
}  // namespace Prefs

std::string DefaultDataDirectory() {
  fs::path dir;
  // A variable that is set but empty counts as unset. STOWAWAY_DATA_DIR is taken as it is, while
  // XDG_DATA_HOME=/data gives /data/stowaway; with none of the three, the folder is relative to
  // the working directory.
  if (const char* env = std::getenv("STOWAWAY_DATA_DIR"); env && *env) {
    dir = env;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    dir = fs::path(xdg) / "stowaway";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = fs::path(home) / ".local" / "share" / "stowaway";
  } else {
    dir = "stowaway-data";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir.string();
}

}  // namespace eng
