/*
 * Creates folders and files for one owner through POSIX calls and reports failures as error codes
 * taken from errno. CreatePrivateFolder first makes what is missing, then narrows the last folder
 * alone; parents that already existed keep their modes. LastError must come before any clean-up
 * call, since close and unlink can change errno.
 */
#include "engine/core/PrivateFiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() { return {errno, std::system_category()}; }

std::error_code NarrowFolder(const fs::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return LastError();
  if (!S_ISDIR(info.st_mode)) return {ENOTDIR, std::system_category()};
  const bool shared = (info.st_mode & S_ISVTX) != 0;
  const mode_t ownerOnly = info.st_mode & 0700;
  // A folder of 0755 becomes 0700 and one of 0555 becomes 0500; one owned by another user is left
  // alone and counts as success.
  if (shared || info.st_uid != ::geteuid() || (info.st_mode & 07777) == ownerOnly) return {};
  return ::chmod(folder.c_str(), ownerOnly) == 0 ? std::error_code{} : LastError();
}

std::error_code MakeFolders(const fs::path& folder) {
  std::error_code error;
  // The empty path ends the recursion for a relative path: "a/b" asks for "a", then for "".
  if (folder.empty() || fs::is_directory(folder, error)) return {};
  if (const std::error_code parent_error = MakeFolders(folder.parent_path())) return parent_error;
  if (::mkdir(folder.c_str(), 0700) != 0) {
    const int failure = errno;
    if (failure == EEXIST && fs::is_directory(folder, error)) return {};  // "a/b/" right after "a/b"
    return {failure == EEXIST ? ENOTDIR : failure, std::system_category()};
  }
  // The umask may have narrowed the mode further than owner-only.
  return ::chmod(folder.c_str(), 0700) == 0 ? std::error_code{} : LastError();
}

}  // namespace

std::error_code CreatePrivateFolder(const fs::path& folder) {
  if (const std::error_code error = MakeFolders(folder)) return error;
  return NarrowFolder(folder);
}

FileHandle OpenForReading(const fs::path& file, std::error_code& error) {
  // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO. The type is then
  // checked on the descriptor, so the file checked is the file read.
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  struct stat info {};
  if (descriptor < 0 || ::fstat(descriptor, &info) != 0) {
    error = LastError();
    if (descriptor >= 0) ::close(descriptor);
    return nullptr;
  }
  if (!S_ISREG(info.st_mode)) {
    error = {S_ISDIR(info.st_mode) ? EISDIR : EINVAL, std::system_category()};
    ::close(descriptor);
    return nullptr;
  }
  // fdopen takes over the descriptor only when it succeeds, so the failure path must close it.
  FileHandle opened(::fdopen(descriptor, "rb"));
  if (!opened) {
    error = LastError();
    ::close(descriptor);
    return nullptr;
  }
  error.clear();
  return opened;
}

FileHandle CreatePassingFile(const fs::path& file, fs::path& created, std::error_code& error) {
  constexpr std::string_view kSuffix = ".tmp";
  std::string name = file.string() + ".XXXXXX" + std::string(kSuffix);
  // mkostemps creates exclusively with mode 0600: it never opens a file or a link that is already there.
  const int descriptor = ::mkostemps(name.data(), static_cast<int>(kSuffix.size()), O_CLOEXEC);
  if (descriptor < 0) {
    error = LastError();
    return nullptr;
  }
  FileHandle opened(::fdopen(descriptor, "wb"));
  if (!opened) {
    error = LastError();
    ::close(descriptor);
    ::unlink(name.c_str());
    return nullptr;
  }
  // Set only on success; the caller must rename or remove the file, since closing the handle
  // leaves it there.
  created = name;
  error.clear();
  return opened;
}

fs::path CreatePrivateTempFolder(const fs::path& prefix, std::error_code& error) {
  std::string name = prefix.string() + "-XXXXXX";
  if (::mkdtemp(name.data()) == nullptr) {
    error = LastError();
    return {};
  }
  error.clear();
  return name;
}

}  // namespace engine
