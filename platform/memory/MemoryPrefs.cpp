/*
 * Keeps settings of mixed types in one hash map. Reads share Get, which looks a key up and tests
 * the stored type. Set stores through Put and then calls NoteChange, while the private Write
 * overrides call Put alone.
 */
#include "platform/memory/MemoryPrefs.h"

#include <algorithm>
#include <cmath>

namespace murk {

// A value of another type reads like a missing key: after an int 3 is stored, GetFloat gives 0
// although HasKey says true.
template <typename T>
T MemoryPrefs::Get(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return T{};
  const T* value = std::get_if<T>(&found->second);
  return value ? *value : T{};
}

std::int32_t MemoryPrefs::GetInt(std::string_view key) const { return Get<std::int32_t>(key); }
float MemoryPrefs::GetFloat(std::string_view key) const { return Get<float>(key); }
std::string MemoryPrefs::GetString(std::string_view key) const { return Get<std::string>(key); }
bool MemoryPrefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPrefs::Set(std::string_view key, PrefValue value) {
  Put(key, std::move(value));
  NoteChange();
}

void MemoryPrefs::Put(std::string_view key, PrefValue value) {
  if (const float* real = std::get_if<float>(&value); real && !std::isfinite(*real)) {
    // Read as missing: a NaN or an infinity would reach sliders and look code that cannot take it.
    if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
    return;
  }
  // Found first, so that only a new key costs a std::string; the new value may change the key's
  // type.
  if (const auto found = values_.find(key); found != values_.end()) {
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

std::vector<PrefEntry> MemoryPrefs::List() const {
  std::vector<PrefEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  // The map's order is arbitrary; keys are unique, so this order is total.
  std::sort(entries.begin(), entries.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return entries;
}

}  // namespace murk
