#pragma once

#include <filesystem>
#include <system_error>

namespace murk {

// Creates the folder and its missing parents as owner-only (0700); folders that exist are left as they are.
std::error_code CreatePrivateFolder(const std::filesystem::path& folder);

// Creates the file as owner-only (0600) if missing, and makes sure it opens for reading and writing.
std::error_code CreatePrivateFile(const std::filesystem::path& file);

// Renames the file, and the -wal and -shm files beside it, to `<file>.broken-<unix time>` so nothing is lost:
// the side files keep their suffix, so SQLite still reads the kept copy whole. Never replaces another file.
// Returns the kept name.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error);

}  // namespace murk
