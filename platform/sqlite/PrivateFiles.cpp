/*
 * Creates a store file with mode 0600, narrows existing ones to it, and renames a database with
 * its -wal and -shm files when it is set aside. StoreFiles derives the side names from the main
 * one, and the functions that take it skip names that are not there. Failures come back as error
 * codes for the caller to check.
 */
#include "platform/sqlite/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <string>
#include <string_view>

namespace murk {
namespace {

namespace fs = std::filesystem;

constexpr std::array kSideSuffixes = {"-wal", "-shm"};

// Call it straight after the failed call, since a later one, ::close included, may change errno.
std::error_code LastError() { return {errno, std::system_category()}; }

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path named = file;
  named += suffix;
  return named;
}

bool Exists(const fs::path& name) {
  std::error_code ignored;
  // The link itself is looked at, so a dangling one counts as present; a name whose status cannot
  // be read counts as absent.
  return fs::exists(fs::symlink_status(name, ignored));
}

// Side names count too, because a rename would replace a -wal or -shm kept from an earlier
// breakage.
bool IsTaken(const fs::path& name) {
  if (Exists(name)) return true;
  for (const char* suffix : kSideSuffixes) {
    if (Exists(WithSuffix(name, suffix))) return true;
  }
  return false;
}

// Two breakages within one second get `-2`, `-3`... so the first kept copy survives.
fs::path FreeBrokenName(const fs::path& file) {
  const fs::path first = WithSuffix(file, ".broken-" + std::to_string(std::time(nullptr)));
  fs::path name = first;
  for (int copy = 2; IsTaken(name); ++copy) name = WithSuffix(WithSuffix(first, "-"), std::to_string(copy));
  return name;
}

// Opened for writing first, so 0600 never gives the owner a right the file did not give.
std::error_code Narrow(const fs::path& file) {
  // O_NOFOLLOW makes a symbolic link fail to open. The checks and the mode change then go through
  // the descriptor, so they concern the same file even if the name changes meanwhile.
  const int descriptor = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return LastError();
  struct stat info {};
  std::error_code error;
  if (::fstat(descriptor, &info) != 0) {
    error = LastError();
  } else if (!S_ISREG(info.st_mode)) {
    // Another user's file is left alone without an error; an own file at 0644 becomes 0600, and
    // one already at 0600 is not touched.
    error = {EINVAL, std::system_category()};
  } else if (info.st_uid == ::geteuid() && (info.st_mode & 07777) != 0600 && ::fchmod(descriptor, 0600) != 0) {
    error = LastError();
  }
  ::close(descriptor);
  return error;
}

}  // namespace

StoreFiles::StoreFiles(fs::path file)
    : main(std::move(file)), wal(WithSuffix(main, kSideSuffixes[0])), shm(WithSuffix(main, kSideSuffixes[1])) {}

std::vector<fs::path> StoreFiles::Present() const {
  std::vector<fs::path> present;
  for (const fs::path* name : {&main, &wal, &shm}) {
    if (Exists(*name)) present.push_back(*name);
  }
  return present;
}

// Empty means no objection, which a missing name or an unreadable status also gets.
std::string NotARegularFile(const fs::path& file) {
  std::error_code ignored;
  switch (fs::symlink_status(file, ignored).type()) {
    case fs::file_type::not_found:
    case fs::file_type::none:
    case fs::file_type::regular:
      return {};
    case fs::file_type::symlink:
      return "a symbolic link";
    case fs::file_type::fifo:
      return "a named pipe";
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    default:
      return "not a regular file";
  }
}

std::error_code CreateStoreFile(const fs::path& file) {
  // O_EXCL makes an existing name fail, so a file already there is never opened or changed.
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) return LastError();
  // The umask may have narrowed the mode further than owner-only.
  const std::error_code error = ::fchmod(descriptor, 0600) == 0 ? std::error_code{} : LastError();
  ::close(descriptor);
  return error;
}

std::error_code NarrowStoreFiles(const StoreFiles& files) {
  for (const fs::path& file : files.Present()) {
    if (const std::error_code error = Narrow(file)) return error;
  }
  return {};
}

// The name is returned even on failure, so check the error. The main file goes first and nothing
// is moved back if a side file then fails.
fs::path MoveAside(const StoreFiles& files, std::error_code& error) {
  const fs::path kept = FreeBrokenName(files.main);
  error.clear();
  for (const auto& [from, to] : {std::pair{files.main, kept}, std::pair{files.wal, WithSuffix(kept, "-wal")},
                                 std::pair{files.shm, WithSuffix(kept, "-shm")}}) {
    // The side files go too: SQLite deletes a -wal it finds beside a missing or empty file.
    if (Exists(from) && ::rename(from.c_str(), to.c_str()) != 0) {
      error = LastError();
      return kept;
    }
  }
  return kept;
}

}  // namespace murk
