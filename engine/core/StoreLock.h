#pragma once
// One game per data directory. Two processes playing on one save would each
// write their own profile over the other's, so the first to start holds an
// advisory lock on "prefs.lock" in the directory for as long as it runs and a
// second one is told to stop. The lock dies with its process, even when it
// is killed, so a crash never leaves a stale lock behind.
#include <memory>
#include <string>

namespace eng {

class StoreLock {
 public:
  enum class Result { Acquired, HeldElsewhere, Unavailable };

  // Tries to take the lock of `directory` without waiting. Unavailable means
  // the lock file can be neither created nor opened (a dangling link, a file
  // the player may not open, a read-only directory without one) or not
  // locked; `why` then says why. Without the lock another game could run on
  // the same save, so the game must not write it.
  static Result Acquire(const std::string& directory, std::unique_ptr<StoreLock>& lock, std::string* why = nullptr);
  static std::string PathIn(const std::string& directory);

  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  explicit StoreLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace eng
