#pragma once
// Faults for the store's tests: a small disk that fills up, a read-only
// directory, a database locked by another process. Disk faults need root (a
// tmpfs mount); tests skip with a message when that is not available.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Store.h"

namespace storefault {

namespace fs = std::filesystem;

// A fresh directory under the system's temporary directory.
inline fs::path FreshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("stowaway-fault-" + std::to_string(::getpid()) + "-" + name);
  std::error_code ec;
  ::umount2(dir.c_str(), MNT_DETACH);
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  return dir;
}

// A fresh directory that is gone again, with everything in it, when the test
// ends: the tests run often and on shared machines, so nothing of theirs may
// pile up in the temporary directory. Declare it before the faults put on it
// (a mount, a read-only mode), so they are lifted first.
class ScratchDir : public fs::path {
 public:
  explicit ScratchDir(const std::string& name) : fs::path(FreshDir(name)) {}
  ~ScratchDir() {
    ::umount2(c_str(), MNT_DETACH);
    ::chmod(c_str(), 0755);
    std::error_code ec;
    fs::remove_all(*this, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
};

// A tmpfs of `bytes` mounted on `dir` while it lives.
class Tmpfs {
 public:
  Tmpfs(const fs::path& dir, std::size_t bytes) : dir_(dir) {
    const std::string opts = "size=" + std::to_string(bytes);
    mounted_ = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, opts.c_str()) == 0;
    if (!mounted_) why_ = std::strerror(errno);
  }
  ~Tmpfs() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  Tmpfs(const Tmpfs&) = delete;
  Tmpfs& operator=(const Tmpfs&) = delete;
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  bool RemountReadOnly() { return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
  bool RemountReadWrite() { return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT, nullptr) == 0; }

 private:
  fs::path dir_;
  bool mounted_ = false;
  std::string why_;
};

// Writes a file until the disk is full; returns its path.
inline fs::path FillDisk(const fs::path& dir) {
  const fs::path filler = dir / "filler";
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return filler;
  char block[4096];
  std::memset(block, 0x55, sizeof block);
  while (::write(fd, block, sizeof block) > 0) {
  }
  while (::write(fd, block, 1) > 0) {
  }
  ::close(fd);
  return filler;
}

inline bool AnyMovedAside(const fs::path& dir) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().find(".unreadable-") != std::string::npos) return true;
  return false;
}

// The saved value of `key` as another program reads it, or "" when absent.
// In a read-only directory a cleanly closed file reads only as immutable.
inline std::string ReadValue(const fs::path& db, const std::string& key) {
  std::string out;
  for (const std::string& name : {db.string(), "file:" + db.string() + "?immutable=1"}) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(name.c_str(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(h, "select value from prefs where key=?1", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
          out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(h);
        return out;
      }
      sqlite3_finalize(st);
    }
    sqlite3_close(h);
  }
  return out;
}

// Another process that holds the database locked until it is stopped; it
// first runs `sql` under its lock. Exclusive: nobody else may even read (as
// when taken before the game opens the save); otherwise it holds the write
// lock only, which it can take while the game has the save open.
class LockHolder {
 public:
  enum class Kind { Exclusive, Writer };
  explicit LockHolder(const fs::path& db, const std::string& sql = "", Kind kind = Kind::Exclusive) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      sqlite3* h = nullptr;
      sqlite3_open(db.c_str(), &h);
      const std::string all =
          (kind == Kind::Exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; " : "BEGIN IMMEDIATE; ") + sql;
      const bool ok = sqlite3_exec(h, all.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
      const char c = ok ? '1' : '0';
      (void)!::write(ready[1], &c, 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    locked_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c == '1';
    ::close(ready[0]);
  }
  ~LockHolder() { Stop(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  bool locked() const { return locked_; }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool locked_ = false;
};

// Makes `dir` read-only for this process: a read-only remount of a tmpfs when
// root (root writes through file modes), the directory's mode otherwise.
class ReadOnlyDir {
 public:
  // `fill` writes the directory's content while it is still writable.
  template <class Fill>
  ReadOnlyDir(const fs::path& dir, Fill fill) : dir_(dir) {
    if (::geteuid() == 0) {
      tmpfs_ = std::make_unique<Tmpfs>(dir, 4 << 20);
      if (!tmpfs_->mounted()) {
        why_ = "cannot mount a tmpfs: " + tmpfs_->why();
        return;
      }
      fill();
      ok_ = tmpfs_->RemountReadOnly();
      if (!ok_) why_ = std::string("cannot remount read-only: ") + std::strerror(errno);
    } else {
      fill();
      ok_ = ::chmod(dir.c_str(), 0555) == 0;
      chmodded_ = ok_;
    }
  }
  ~ReadOnlyDir() {
    if (chmodded_) ::chmod(dir_.c_str(), 0755);
  }
  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }

 private:
  fs::path dir_;
  std::unique_ptr<Tmpfs> tmpfs_;
  bool ok_ = false;
  bool chmodded_ = false;
  std::string why_;
};

// A clock of the test's own for a store: waits move it on instead of
// sleeping, so a test can tell how long a save would have waited.
class FakeTime {
 public:
  eng::Store::Timing timing() {
    return {[this] { return now_; }, [this](double s) { now_ += s; }};
  }
  double now() const { return now_; }
  void Pass(double seconds) { now_ += seconds; }

 private:
  double now_ = 1000;
};

}  // namespace storefault
