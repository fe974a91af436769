#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace murk {

// A stored value: a 32-bit int, a 32-bit float or a text.
using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefEntry {
  std::string key;
  PrefValue value;
};

// The game's durable key-value store.
// Reads never fail: a key that is missing, or stored with another type, reads as 0, 0.0 or "".
// A float that is not finite (NaN, an infinity) is never kept: its key reads as missing.
// Every write is durable on return, with no flush call, and never throws.
// Main thread only.
class Prefs {
 public:
  virtual ~Prefs() = default;

  virtual std::int32_t GetInt(std::string_view key) const = 0;
  virtual float GetFloat(std::string_view key) const = 0;
  virtual std::string GetString(std::string_view key) const = 0;
  virtual bool HasKey(std::string_view key) const = 0;

  void SetInt(std::string_view key, std::int32_t value) {
    WriteInt(key, value);
    NoteChange();
  }
  void SetFloat(std::string_view key, float value) {
    WriteFloat(key, value);
    NoteChange();
  }
  void SetString(std::string_view key, std::string_view value) {
    WriteString(key, value);
    NoteChange();
  }
  // Removes every key in one step, the portal client's own keys included.
  void DeleteAll() {
    EraseAll();
    NoteChange();
  }

  // Every stored key in key order; for the console and tests.
  virtual std::vector<PrefEntry> List() const = 0;

  // Rises with every write and with every change another writer makes that this store comes to
  // show: a reader that keeps the revision it last read at need read nothing again while it holds.
  virtual std::uint64_t revision() const { return revision_; }

 protected:
  virtual void WriteInt(std::string_view key, std::int32_t value) = 0;
  virtual void WriteFloat(std::string_view key, float value) = 0;
  virtual void WriteString(std::string_view key, std::string_view value) = 0;
  virtual void EraseAll() = 0;
  void NoteChange() const { ++revision_; }

 private:
  mutable std::uint64_t revision_ = 0;
};

// Raises a counter the way the game always does: read, add 1, write. Returns the new value.
std::int32_t RaiseCounter(Prefs& prefs, std::string_view key);

// Yes/no values: only 1 means yes.
inline bool IsSet(const Prefs& prefs, std::string_view key) { return prefs.GetInt(key) == 1; }

}  // namespace murk
