#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace murk {

// The store's files: the database itself and the -wal and -shm SQLite keeps beside it.
struct StoreFiles {
  explicit StoreFiles(std::filesystem::path main);

  std::filesystem::path main;
  std::filesystem::path wal;
  std::filesystem::path shm;

  // Those of the three that are there, links included.
  std::vector<std::filesystem::path> Present() const;
};

// What a file of the store is when it is there but not a regular file ("a symbolic link", "a named pipe",
// "a folder"...); empty for a regular file or none.
std::string NotARegularFile(const std::filesystem::path& file);

// Creates the database file as owner-only (0600); never opens one or a link already there (EEXIST).
std::error_code CreateStoreFile(const std::filesystem::path& file);

// Narrows each of the store's files that belongs to this user to 0600, whatever mode it had. Fails for a file
// that cannot be opened for writing (another user's, a read-only disk...).
std::error_code NarrowStoreFiles(const StoreFiles& files);

// Renames the files that are there to `<main>.broken-<unix time>` (the side files keep their suffix, so SQLite
// still reads the kept copy whole), byte for byte as they were. Never replaces another file. Returns the kept
// name.
std::filesystem::path MoveAside(const StoreFiles& files, std::error_code& error);

}  // namespace murk
