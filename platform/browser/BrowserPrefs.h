#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Notifications.h"
#include "platform/Prefs.h"
#include "platform/memory/MemoryPrefs.h"

namespace murk {

// The store of the web build: the browser's local storage for this page's origin, one entry a key
// under the game's own prefix. Local storage is written before the call returns, so every write
// outlives a reload or a closed tab. Reads come from a copy in memory taken at start-up.
// A write the browser refuses (storage full or switched off) is kept for this session, with a log line
// and, the first time, a notice on screen.
// One tab writes: the one that holds the page's store lock (the page takes it before the game starts).
// Every other tab keeps its own writes for its session, says so on screen, and reads what the writing
// tab stores as it stores it, so no tab works from an old copy (an old best score, say).
class BrowserPrefs final : public Prefs {
 public:
  using LogSink = std::function<void(std::string_view)>;
  BrowserPrefs(LogSink log, Notifications& notifications);

  std::int32_t GetInt(std::string_view key) const override { return Current().GetInt(key); }
  float GetFloat(std::string_view key) const override { return Current().GetFloat(key); }
  std::string GetString(std::string_view key) const override { return Current().GetString(key); }
  bool HasKey(std::string_view key) const override { return Current().HasKey(key); }

  std::vector<PrefEntry> List() const override { return Current().List(); }
  // What the writing tab stored since counts as a change here too.
  std::uint64_t revision() const override {
    Current();
    return Prefs::revision();
  }

  // For the player, in a tab that only reads the store: why nothing will be saved. Empty in the writing tab.
  std::string notice() const;

 private:
  void WriteInt(std::string_view key, std::int32_t value) override;
  void WriteFloat(std::string_view key, float value) override;
  void WriteString(std::string_view key, std::string_view value) override;
  void EraseAll() override;
  void Store(std::string_view key, const std::string& encoded);
  // The copy in memory; in a reading tab, first brought up to what the writing tab stored since.
  const MemoryPrefs& Current() const;
  void Reload(MemoryPrefs& into) const;

  LogSink log_;
  Notifications& notifications_;
  bool writes_;
  bool refusalShown_ = false;
  mutable MemoryPrefs memory_;
  MemoryPrefs ownWrites_;  // a reading tab's, kept over what it reads
};

}  // namespace murk
