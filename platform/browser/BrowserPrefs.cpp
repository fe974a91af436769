/*
 * Keeps preferences in the browser's local storage behind a copy in memory. At construction the
 * stored entries are dumped as escaped text, parsed and decoded into that copy, which answers the
 * reads. A write changes the copy first and then, in the writing tab only, goes to storage as a
 * type letter and text. A reading tab also records its writes apart, so that when another tab
 * changes the storage it can rebuild the copy and lay its own values back on top.
 */
#include "platform/browser/BrowserPrefs.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/DecimalText.h"
#include "platform/StoreNotices.h"

namespace {

constexpr const char* kPrefix = "murkhalls/";

// 1 when stored; 0 when the browser refused it (full, or storage switched off).
EM_JS(int, murk_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, murk_storage_remove_prefixed, (const char* prefix), {
  try {
    const start = UTF8ToString(prefix);
    // Keys are gathered before any is removed: removal changes the indices, so deleting inside the
    // loop would step over entries.
    const doomed = [];
    for (let i = 0; i < window.localStorage.length; ++i) {
      const key = window.localStorage.key(i);
      if (key.startsWith(start)) doomed.push(key);
    }
    doomed.forEach((key) => window.localStorage.removeItem(key));
  } catch (e) {
  }
});

// Every stored entry under the prefix as "key\nvalue\n" pairs, with backslash and newline escaped by a
// backslash; the caller frees it. (No backslash may appear in the script itself: this toolchain's
// metadata step cannot carry one.)
EM_JS(char*, murk_storage_dump, (const char* prefix), {
  let text = "";
  try {
    const start = UTF8ToString(prefix);
    const back = String.fromCharCode(92);
    const newline = String.fromCharCode(10);
    // Backslashes are doubled before newlines are replaced; the other way round, the backslash put
    // in for a newline would itself be doubled and read back wrongly.
    const escape = (s) => s.split(back).join(back + back).split(newline).join(back + "n");
    for (let i = 0; i < window.localStorage.length; ++i) {
      const key = window.localStorage.key(i);
      if (!key.startsWith(start)) continue;
      text += escape(key.substring(start.length)) + newline + escape(window.localStorage.getItem(key)) + newline;
    }
  } catch (e) {
  }
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

// Whether this tab holds the page's store lock (the page decides before the game starts).
EM_JS(int, murk_store_writer, (), { return Module.murkStoreWriter === false ? 0 : 1; });

// 1 once another tab changed the page's storage since the last call.
EM_JS(int, murk_storage_changed, (), {
  if (!Module.murkStorageWatched) {
    Module.murkStorageWatched = true;
    Module.murkStorageChanged = false;
    window.addEventListener("storage", () => { Module.murkStorageChanged = true; });
  }
  const changed = Module.murkStorageChanged;
  Module.murkStorageChanged = false;
  return changed ? 1 : 0;
});

// Undoes the dump's escaping in one pass, so an escaped character is never looked at twice:
// backslash, backslash, n gives a backslash and a plain n, not a newline. A lone backslash at the
// end is kept.
std::string Unescaped(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      ++i;
      plain += text[i] == 'n' ? '\n' : text[i];
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// Each value carries its type in its first letter: i (int), f (float) or s (text).
std::optional<murk::PrefValue> Decoded(std::string_view encoded) {
  if (encoded.empty()) return std::nullopt;
  const std::string_view body = encoded.substr(1);
  switch (encoded.front()) {
    case 'i': {
      char* end = nullptr;
      const std::string digits(body);
      const long long value = std::strtoll(digits.c_str(), &end, 10);
      // A bare "i" would otherwise parse as 0, and "i12x" would pass as 12. Numbers too big for
      // long long come back clamped to its limits, so the range check refuses them as well.
      if (digits.empty() || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
      return static_cast<std::int32_t>(value);
    }
    case 'f':
      if (const auto value = engine::ParseFloat(body)) return *value;
      return std::nullopt;
    case 's': return std::string(body);
    default: return std::nullopt;
  }
}

}  // namespace

namespace murk {

BrowserPrefs::BrowserPrefs(LogSink log, Notifications& notifications)
    : log_(std::move(log)), notifications_(notifications), writes_(murk_store_writer() == 1) {
  Reload(memory_);
  if (writes_) return;
  // The first call installs the listener and reports no change.
  murk_storage_changed();  // watched from now on
  log_("prefs: the game is open in another tab, which writes the store; this tab keeps its changes for this session");
}

std::string BrowserPrefs::notice() const { return writes_ ? std::string() : std::string(kAnotherTabNotice); }

// Asking for the change flag also clears it, so several changes since the last call cost one
// reload. The writing tab never asks. After a rebuild the revision rises, which tells readers to
// read again.
const MemoryPrefs& BrowserPrefs::Current() const {
  if (!writes_ && murk_storage_changed()) {
    MemoryPrefs fresh;
    Reload(fresh);
    // Own writes go in last and win: if the other tab stores 7 under a key this tab set to 5, this
    // tab still reads 5.
    for (PrefEntry& entry : ownWrites_.List()) fresh.Set(entry.key, std::move(entry.value));
    memory_ = std::move(fresh);
    NoteChange();
  }
  return memory_;
}

void BrowserPrefs::Reload(MemoryPrefs& into) const {
  // The dump comes from malloc on the script side and is freed here; `text` only points into it,
  // so it must live until parsing ends.
  const std::unique_ptr<char, decltype(&std::free)> dump(murk_storage_dump(kPrefix), &std::free);
  const std::string_view text(dump.get());
  std::size_t at = 0;
  int unreadable = 0;
  while (at < text.size()) {
    const std::size_t keyEnd = text.find('\n', at);
    // Without this test a missing key end, npos, plus 1 would wrap to 0 and search from the start
    // again.
    const std::size_t valueEnd = keyEnd == std::string_view::npos ? keyEnd : text.find('\n', keyEnd + 1);
    if (valueEnd == std::string_view::npos) break;
    const std::string key = Unescaped(text.substr(at, keyEnd - at));
    if (auto value = Decoded(Unescaped(text.substr(keyEnd + 1, valueEnd - keyEnd - 1)))) {
      into.Set(key, std::move(*value));
    } else {
      ++unreadable;
    }
    at = valueEnd + 1;
  }
  if (unreadable > 0)
    log_("prefs: " + std::to_string(unreadable) + " entries in the browser's storage could not be read; they read as missing");
}

// Memory is set before storage is tried, so the new value can be read even when the browser
// refuses it. 42 is stored as "i42".
void BrowserPrefs::WriteInt(std::string_view key, std::int32_t value) {
  Current();
  memory_.SetInt(key, value);
  if (!writes_) ownWrites_.SetInt(key, value);
  Store(key, "i" + std::to_string(value));
}

void BrowserPrefs::WriteFloat(std::string_view key, float value) {
  Current();
  memory_.SetFloat(key, value);
  if (!writes_) ownWrites_.SetFloat(key, value);
  Store(key, "f" + engine::FormatShortest(value));
}

void BrowserPrefs::WriteString(std::string_view key, std::string_view value) {
  Current();
  memory_.SetString(key, value);
  if (!writes_) ownWrites_.SetString(key, value);
  Store(key, "s" + std::string(value));
}

void BrowserPrefs::EraseAll() {
  memory_.DeleteAll();
  ownWrites_.DeleteAll();
  // A reading tab clears only its own copies and leaves the shared storage alone.
  if (writes_) murk_storage_remove_prefixed(kPrefix);
}

void BrowserPrefs::Store(std::string_view key, const std::string& encoded) {
  if (!writes_) return;
  const std::string name = kPrefix + std::string(key);
  if (murk_storage_set(name.c_str(), encoded.c_str())) return;
  log_("prefs: the browser refused to store \"" + std::string(key) + "\"; it is kept for this session only");
  // Each refusal is logged, but the player is told only once a session.
  if (refusalShown_) return;
  refusalShown_ = true;
  notifications_.Push({std::string(kNotSavedNotice), "warning"});
}

}  // namespace murk
