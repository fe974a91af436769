/*
 * Tries once, without waiting, for an exclusive `flock` on a lock file it creates if needed;
 * success keeps the descriptor open as the lock itself, and failure leaves only an error code.
 */
#include "platform/sqlite/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace murk {

StoreLock::StoreLock(const std::filesystem::path& lockFile) {
  const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    error_ = {errno, std::system_category()};
    return;
  }
  struct stat info {};
  if (::fstat(descriptor, &info) == 0 && info.st_uid == ::geteuid()) (void)::fchmod(descriptor, 0600);
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    // `errno` is copied before `close`, which may overwrite it.
    error_ = {errno, std::system_category()};
    ::close(descriptor);
    return;
  }
  descriptor_ = descriptor;
}

StoreLock::~StoreLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace murk
