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

  void SetInt(std::string_view key, std::int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void Set(std::string_view key, PrefValue value);

  void DeleteAll() override;
  std::vector<PrefEntry> List() const override;

 private:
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
