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
  // the lock file can be neither created nor opened (a read-only directory);
  // the store is then read-only anyway and nothing can be overwritten.
  static Result Acquire(const std::string& directory, std::unique_ptr<StoreLock>& lock);

  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  explicit StoreLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace eng
