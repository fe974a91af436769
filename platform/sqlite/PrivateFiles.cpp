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

std::error_code LastError() { return {errno, std::system_category()}; }

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path named = file;
  named += suffix;
  return named;
}

bool IsTaken(const fs::path& name) {
  std::error_code ignored;
  if (fs::exists(fs::symlink_status(name, ignored))) return true;
  for (const char* suffix : kSideSuffixes) {
    if (fs::exists(fs::symlink_status(WithSuffix(name, suffix), ignored))) return true;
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

}  // namespace

std::error_code CreatePrivateFolder(const fs::path& folder) {
  std::error_code error;
  if (folder.empty() || fs::is_directory(folder, error)) return {};
  if (const std::error_code parent_error = CreatePrivateFolder(folder.parent_path())) return parent_error;
  if (::mkdir(folder.c_str(), 0700) != 0) {
    const int failure = errno;
    if (failure == EEXIST && fs::is_directory(folder, error)) return {};  // "a/b/" right after "a/b"
    return {failure == EEXIST ? ENOTDIR : failure, std::system_category()};
  }
  // The umask may have narrowed the mode further than owner-only.
  return ::chmod(folder.c_str(), 0700) == 0 ? std::error_code{} : LastError();
}

std::error_code CreatePrivateFile(const fs::path& file) {
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) return LastError();
  // Best effort: narrows a file made by hand; a file owned by someone else stays usable as it is.
  (void)::fchmod(descriptor, 0600);
  ::close(descriptor);
  return {};
}

fs::path MoveAside(const fs::path& file, std::error_code& error) {
  const fs::path kept = FreeBrokenName(file);
  if (::rename(file.c_str(), kept.c_str()) != 0) {
    error = LastError();
    return {};
  }
  for (const char* suffix : kSideSuffixes) {
    const fs::path side = WithSuffix(file, suffix);
    std::error_code missing;
    if (!fs::exists(fs::symlink_status(side, missing))) continue;
    // SQLite deletes a -wal it finds beside an empty file, so one left behind would be lost.
    if (::rename(side.c_str(), WithSuffix(kept, suffix).c_str()) != 0) {
      error = LastError();
      return kept;
    }
  }
  error.clear();
  return kept;
}

}  // namespace murk
