#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/Prefs.h"

namespace murk {

// Prefs that live in memory only: for tests and headless runs, and the read cache of the disk store.
class MemoryPrefs final : public Prefs {
 public:
  std::int32_t GetInt(std::string_view key) const override;
  float GetFloat(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  bool HasKey(std::string_view key) const override;

  void Set(std::string_view key, PrefValue value);
  std::vector<PrefEntry> List() const override;

 private:
  void WriteInt(std::string_view key, std::int32_t value) override { Put(key, value); }
  void WriteFloat(std::string_view key, float value) override { Put(key, value); }
  void WriteString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }
  void EraseAll() override { values_.clear(); }
  void Put(std::string_view key, PrefValue value);

  template <typename T>
  T Get(std::string_view key) const;

  // Transparent, so a string_view key is looked up without building a std::string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  // Hashed, as reads come many times a frame; only List needs the keys in order.
  std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values_;
};

}  // namespace murk
