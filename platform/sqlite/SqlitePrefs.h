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

namespace murk {

class PrefsDatabase;

// Prefs kept in one SQLite file. Reads come from memory, loaded at open; each write is committed before it
// returns. A file that cannot be read is kept aside as `<file>.broken-<unix time>` and the store starts empty;
// when even that fails, it runs from memory only. Every trouble is one log line starting `prefs: `.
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

  void SetInt(std::string_view key, std::int32_t value) override { Save(key, value); }
  void SetFloat(std::string_view key, float value) override { Save(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Save(key, std::string(value)); }

  void DeleteAll() override;
  std::vector<PrefEntry> List() const override { return cache_.List(); }

  // False once the store fell back to memory only: then nothing outlives the process.
  bool OnDisk() const { return database_ != nullptr; }

 private:
  struct OpenFailure {
    bool file_is_broken;
    std::string reason;
  };

  void Open();
  std::optional<OpenFailure> TryOpenFile();
  void Save(std::string_view key, PrefValue value);
  void Report(std::initializer_list<std::string_view> parts) const;

  std::filesystem::path file_;
  Log log_;
  MemoryPrefs cache_;
  std::unique_ptr<PrefsDatabase> database_;
};

}  // namespace murk
