/*
 * Takes a non-blocking exclusive flock on a file in the data directory and ties it to a descriptor
 * the StoreLock owns, so destroying the object gives the lock up.
 */
#include "engine/core/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace eng {

std::string StoreLock::PathIn(const std::string& directory) {
  return (std::filesystem::path(directory) / "prefs.lock").string();
}

StoreLock::Result StoreLock::Acquire(const std::string& directory, std::unique_ptr<StoreLock>& lock, std::string* why) {
  // Gives up a lock already held here first: flock treats a second descriptor on the same file as
  // a rival, even within one process.
  lock.reset();
  const std::string path = PathIn(directory);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // flock works on a read-only file too
  if (fd < 0) {
    if (why) *why = "the lock file " + path + " cannot be opened (" + std::strerror(errno) + ")";
    return Result::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close() can change errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Result::HeldElsewhere;
    if (why) *why = "the lock file " + path + " cannot be locked (" + std::strerror(err) + ")";
    return Result::Unavailable;
  }
  lock.reset(new StoreLock(fd));
  return Result::Acquired;
}

StoreLock::~StoreLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
