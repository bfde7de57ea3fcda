#include "engine/core/Store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace eng {

struct Store::Db {
  sqlite3* handle = nullptr;
  ~Db() {
    if (handle) sqlite3_close(handle);
  }
  bool Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  std::string Error() const { return handle ? sqlite3_errmsg(handle) : "no database"; }
};

namespace fs = std::filesystem;

namespace {
// Opens the file and reads every row into `values`. Any failure (not a
// database, corrupt pages, wrong schema) returns nullptr with the reason.
std::unique_ptr<Store::Db> OpenAndRead(const std::string& path, std::map<std::string, Store::Value>& values,
                                       std::string& reason) {
  auto db = std::make_unique<Store::Db>();
  if (sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    reason = db->Error();
    return nullptr;
  }
  sqlite3_busy_timeout(db->handle, 2000);
  // WAL with NORMAL sync: a killed process loses nothing that was committed.
  if (!db->Exec("PRAGMA journal_mode=WAL;") || !db->Exec("PRAGMA synchronous=NORMAL;") ||
      !db->Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);")) {
    reason = db->Error();
    return nullptr;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db->handle, "SELECT key, value FROM prefs;", -1, &stmt, nullptr) != SQLITE_OK) {
    reason = db->Error();
    return nullptr;
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (!key) continue;
    if (sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
      values[key] = static_cast<std::int64_t>(sqlite3_column_int64(stmt, 1));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      values[key] = std::string(text ? text : "");
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    reason = db->Error();
    values.clear();
    return nullptr;
  }
  return db;
}

void MoveAside(const std::string& path) {
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  const std::string target = path + ".unreadable-" + std::to_string(stamp);
  std::error_code ec;
  fs::rename(path, target, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
  }
}
}  // namespace

std::unique_ptr<Store> Store::InMemory() { return std::unique_ptr<Store>(new Store()); }

std::unique_ptr<Store> Store::Open(const std::string& directory) {
  auto store = std::unique_ptr<Store>(new Store());
  if (directory.empty()) return store;
  std::error_code ec;
  fs::create_directories(directory, ec);
  store->path_ = (fs::path(directory) / "prefs.db").string();
  std::string reason;
  store->db_ = OpenAndRead(store->path_, store->values_, reason);
  if (!store->db_) {
    MoveAside(store->path_);
    Log::Error("The saved data at " + store->path_ + " is unreadable (" + reason +
               "); it was moved aside and the game starts with empty saved data");
    store->values_.clear();
    std::string again;
    store->db_ = OpenAndRead(store->path_, store->values_, again);
    if (!store->db_) Log::Error("Cannot create saved data at " + store->path_ + " (" + again + "); nothing will be saved");
  }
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
  pending_[key] = std::nullopt;
}

bool Store::Save() {
  if (pending_.empty()) return true;
  if (!db_) {
    pending_.clear();  // memory-only store
    return true;
  }
  sqlite3* h = db_->handle;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  bool ok = db_->Exec("BEGIN IMMEDIATE;");
  ok = ok && sqlite3_prepare_v2(h, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                   "ON CONFLICT(key) DO UPDATE SET value=excluded.value;",
                                -1, &upsert, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(h, "DELETE FROM prefs WHERE key=?1;", -1, &erase, nullptr) == SQLITE_OK;
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* stmt = value ? upsert : erase;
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
  }
  sqlite3_finalize(upsert);
  sqlite3_finalize(erase);
  if (ok) ok = db_->Exec("COMMIT;");
  if (!ok) {
    Log::Error("Saving data to " + path_ + " failed: " + db_->Error());
    db_->Exec("ROLLBACK;");
    return false;
  }
  pending_.clear();
  return true;
}

namespace Prefs {
namespace {
std::unique_ptr<Store>& Slot() {
  static std::unique_ptr<Store> store = Store::InMemory();
  return store;
}
}  // namespace
Store& Get() { return *Slot(); }
std::unique_ptr<Store> Install(std::unique_ptr<Store> store) {
  auto old = std::move(Slot());
  Slot() = store ? std::move(store) : Store::InMemory();
  return old;
}
}  // namespace Prefs

std::string DefaultDataDirectory() {
  fs::path dir;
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
