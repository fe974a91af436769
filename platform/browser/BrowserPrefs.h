#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Prefs.h"
#include "platform/memory/MemoryPrefs.h"

namespace murk {

// The store of the web build: the browser's local storage for this page's origin, one entry a key
// under the game's own prefix. Local storage is written before the call returns, so every write
// outlives a reload or a closed tab. Reads come from a copy in memory taken at start-up.
// A write the browser refuses (storage full or switched off) is kept for this session, with a log line.
class BrowserPrefs final : public Prefs {
 public:
  using LogSink = std::function<void(std::string_view)>;
  explicit BrowserPrefs(LogSink log);

  std::int32_t GetInt(std::string_view key) const override { return memory_.GetInt(key); }
  float GetFloat(std::string_view key) const override { return memory_.GetFloat(key); }
  std::string GetString(std::string_view key) const override { return memory_.GetString(key); }
  bool HasKey(std::string_view key) const override { return memory_.HasKey(key); }

  void SetInt(std::string_view key, std::int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  void DeleteAll() override;
  std::vector<PrefEntry> List() const override { return memory_.List(); }

 private:
  void Store(std::string_view key, const std::string& encoded);

  LogSink log_;
  MemoryPrefs memory_;
};

}  // namespace murk
