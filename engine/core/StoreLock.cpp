/*
 * Holds an exclusive flock on prefs.lock in the data directory for as long as the StoreLock object
 * lives, and tells a lock held elsewhere from one that cannot be tried.
 */
#include "engine/core/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace eng {

StoreLock::Result StoreLock::Acquire(const std::string& directory, std::unique_ptr<StoreLock>& lock) {
  lock.reset();
  const std::string path = (std::filesystem::path(directory) / "prefs.lock").string();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // flock works on a read-only file too
  if (fd < 0) return Result::Unavailable;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may change errno.
    const int err = errno;
    ::close(fd);
    return err == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
  }
  lock.reset(new StoreLock(fd));
  return Result::Acquired;
}

StoreLock::~StoreLock() {
  // Closing the descriptor releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
