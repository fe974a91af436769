#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace engine {

// Files the game keeps for one user. Nothing here follows a symbolic link at the named place, so a
// link planted in the game's folder never lets a write land outside it or change another file's mode.

// Creates the folder and its missing parents as owner-only (0700) whatever the umask. A folder that
// already exists and belongs to this user loses every right of group and others; the owner's own stay
// as they were (a folder made read-only on purpose stays so). A shared folder (one with the sticky bit,
// as /tmp) is left as it is.
std::error_code CreatePrivateFolder(const std::filesystem::path& folder);

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, CloseFile>;

// Opens an existing regular file for reading; a link, a folder or a device is refused (ELOOP, EISDIR...).
FileHandle OpenForReading(const std::filesystem::path& file, std::error_code& error);

// A new file with a name of its own beside `file` (`<file>.XXXXXX.tmp`), created exclusively as 0600 and
// open for writing; `created` receives its name.
FileHandle CreatePassingFile(const std::filesystem::path& file, std::filesystem::path& created,
                             std::error_code& error);

// A new owner-only folder `<prefix>-XXXXXX`, made exclusively.
std::filesystem::path CreatePrivateTempFolder(const std::filesystem::path& prefix, std::error_code& error);

}  // namespace engine
