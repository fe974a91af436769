/*
 * Answers reads from an in-memory cache and sends each change to one SQLite file first. The
 * constructor runs Open, which makes the folder and lets TryOpenFile load the rows into cache_ and
 * hand over the connection as database_. A null database_ means memory only, and Save and
 * DeleteAll then touch just the cache. A PrefsDatabase::Error is caught here and ends as a Report
 * line, not in the caller.
 */
#include "platform/sqlite/SqlitePrefs.h"

#include "platform/sqlite/PrefsDatabase.h"
#include "platform/sqlite/PrivateFiles.h"

namespace murk {
namespace {

constexpr std::string_view kMemoryOnly = "settings last only until the game closes";

}  // namespace

SqlitePrefs::SqlitePrefs(std::filesystem::path file, Log log) : file_(std::move(file)), log_(std::move(log)) { Open(); }

SqlitePrefs::~SqlitePrefs() = default;

void SqlitePrefs::DeleteAll() {
  if (database_) {
    try {
      database_->DeleteAll();
    } catch (const PrefsDatabase::Error& error) {
      Report({"could not delete the saved keys (", error.what(), "); they are gone until the game closes"});
    }
  }
  cache_.DeleteAll();
}

void SqlitePrefs::Save(std::string_view key, PrefValue value) {
  if (database_) {
    try {
      // Put has to read `value` before it is moved into the cache below. The cache takes it even
      // when Put throws, so the next read gives what was just set.
      database_->Put(key, value);
    } catch (const PrefsDatabase::Error& error) {
      Report({"could not save '", key, "' (", error.what(), "); the new value holds until the game closes"});
    }
  }
  cache_.Set(key, std::move(value));
}

void SqlitePrefs::Open() {
  const std::filesystem::path folder = file_.parent_path();
  if (const std::error_code error = CreatePrivateFolder(folder)) {
    Report({"cannot create folder ", folder.native(), " (", error.message(), "); ", kMemoryOnly});
    return;
  }
  const std::optional<OpenFailure> failure = TryOpenFile();
  if (!failure) return;
  if (!failure->file_is_broken) {
    Report({"cannot open ", file_.native(), " (", failure->reason, "); ", kMemoryOnly});
    return;
  }
  std::error_code move_error;
  const std::filesystem::path kept = MoveAside(file_, move_error);
  if (move_error) {
    Report({"cannot read ", file_.native(), " (", failure->reason, ") nor move it aside (", move_error.message(), "); ",
            kMemoryOnly});
    return;
  }
  Report(
      {"cannot read ", file_.native(), " (", failure->reason, "); kept it as ", kept.native(), " and started empty"});
  // One retry only, on the name just freed: a second failure of either kind ends in memory only,
  // so files are moved aside at most once per start.
  if (const std::optional<OpenFailure> fresh = TryOpenFile()) {
    Report({"cannot start a new ", file_.native(), " (", fresh->reason, "); ", kMemoryOnly});
  }
}

std::optional<SqlitePrefs::OpenFailure> SqlitePrefs::TryOpenFile() {
  // SQLite gives its -wal and -shm files the mode of the database file, so they are owner-only too.
  if (const std::error_code error = CreatePrivateFile(file_)) {
    std::error_code ignored;
    return OpenFailure{std::filesystem::exists(file_, ignored), error.message()};
  }
  try {
    auto database = std::make_unique<PrefsDatabase>(file_);
    const auto skip = [this](std::string_view key) {
      Report({"skipped '", key, "' in ", file_.native(), ": not an int, a float or a text this game wrote"});
    };
    for (PrefEntry& entry : database->LoadAll(skip)) cache_.Set(entry.key, std::move(entry.value));
    // Handed over only once the rows are loaded: a throw before this closes the connection and
    // leaves database_ null.
    database_ = std::move(database);
    return std::nullopt;
  } catch (const PrefsDatabase::Error& error) {
    return OpenFailure{error.FileIsBroken(), error.what()};
  }
}

void SqlitePrefs::Report(std::initializer_list<std::string_view> parts) const {
  if (!log_) return;
  std::string line = "prefs: ";
  for (std::string_view part : parts) line += part;
  log_(line);
}

}  // namespace murk
