#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Prefs.h"
#include "platform/memory/MemoryPrefs.h"
#include "platform/sqlite/PrivateFiles.h"
#include "platform/sqlite/StoreLock.h"

namespace murk {

class PrefsDatabase;

// Prefs kept in one SQLite file. Reads come from memory, loaded at open; each write is committed before it
// returns. One game at a time writes the file (`StoreLock`). The file is checked whole, through a connection
// that changes nothing (or through a copy, when a killed game left a -wal), before anything may write to it:
// - a damaged file, or one with a -wal of another file, is kept aside byte for byte, with its -wal and -shm,
//   as `<file>.broken-<unix time>`, and the store starts empty;
// - a file held by another game, or one this user may read but not write (its mode, its owner, a read-only
//   disk), is read and left as it is, and the store runs from memory with its values;
// - a file that cannot be read at all, or one of the store's files that is not a regular file (a symbolic link,
//   a named pipe...), is left as it is and the store runs from memory.
// Links in the folders above are followed. Every trouble is one log line starting `prefs: `; running from memory
// also leaves a notice for the screen.
class SqlitePrefs final : public Prefs {
 public:
  using Log = std::function<void(std::string_view line)>;

  SqlitePrefs(std::filesystem::path file, Log log);
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  std::int32_t GetInt(std::string_view key) const override { return cache_.GetInt(key); }
  float GetFloat(std::string_view key) const override { return cache_.GetFloat(key); }
  std::string GetString(std::string_view key) const override { return cache_.GetString(key); }
  bool HasKey(std::string_view key) const override { return cache_.HasKey(key); }

  std::vector<PrefEntry> List() const override { return cache_.List(); }

  // False once the store fell back to memory only: then nothing outlives the process.
  bool OnDisk() const { return database_ != nullptr; }
  // For the player, when the store runs from memory: why nothing will be saved. Empty when on disk.
  const std::string& notice() const { return notice_; }

 private:
  void WriteInt(std::string_view key, std::int32_t value) override { Save(key, value); }
  void WriteFloat(std::string_view key, float value) override { Save(key, value); }
  void WriteString(std::string_view key, std::string_view value) override { Save(key, std::string(value)); }
  void EraseAll() override;

  struct OpenFailure {
    bool file_is_broken;
    std::string reason;
  };

  void Open();
  void OpenExisting(const StoreFiles& files);
  void OpenReadOnly(const StoreFiles& files, std::string_view why);
  void KeepAsideAndStartAfresh(const StoreFiles& files, const std::string& reason);
  void StartAfresh();
  std::optional<OpenFailure> CheckAndLoad(const StoreFiles& files);
  std::optional<OpenFailure> CheckCopy(const StoreFiles& files, std::int32_t session);
  void RemoveLeftoverChecks(const std::filesystem::path& folder) const;
  void Load(const std::filesystem::path& file, std::int32_t session);
  std::optional<OpenFailure> OpenForWriting();
  void RunFromMemory(std::string notice);
  void Save(std::string_view key, PrefValue value);
  void Report(std::initializer_list<std::string_view> parts) const;

  std::filesystem::path file_;
  Log log_;
  MemoryPrefs cache_;
  std::unique_ptr<StoreLock> lock_;
  std::unique_ptr<PrefsDatabase> database_;
  std::string notice_;
};

}  // namespace murk
