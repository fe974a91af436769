/*
 * Opens the settings store, checking and reading an existing one before it is opened for writing.
 * Open resolves the folder, refuses files that are not regular, takes the lock, then sends a store
 * it finds to OpenExisting and a missing one to StartAfresh. Success leaves database_ set by
 * OpenForWriting; otherwise RunFromMemory leaves it null and keeps a notice. Values from disk
 * reach cache_ through Load, and later Save and EraseAll go to the file first and the cache after.
 */
#include "platform/sqlite/desktop/SqlitePrefs.h"

#include <algorithm>
#include <cerrno>

#include "engine/core/PrivateFiles.h"
#include "platform/StoreNotices.h"
#include "platform/sqlite/desktop/PrefsDatabase.h"

namespace murk {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMemoryOnly = "settings last only until the game closes";

// Where a copy of the store is checked: `<folder>/.check-XXXXXX`.
constexpr const char* kCheckFolder = ".check";

fs::path LockFileOf(const fs::path& file) {
  fs::path lock = file;
  lock += ".lock";
  return lock;
}

// SQLite's reasons (an integrity check's) and a damaged file's keys may hold line breaks and control
// characters: each run of them becomes one space, so a report is one line and prints as it reads.
std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (const char c : text) {
    // The cast keeps UTF-8 text whole: where char is signed, a byte such as 0xC3 would be negative
    // and pass for a control character. A run after a space adds nothing, so "a \r\nb" becomes "a
    // b".
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    if (!control) {
      line += c;
    } else if (line.empty() || line.back() != ' ') {
      line += ' ';
    }
  }
  return line;
}

std::uintmax_t SizeOf(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  return error ? 0 : size;
}

}  // namespace

SqlitePrefs::SqlitePrefs(fs::path file, Log log) : file_(std::move(file)), log_(std::move(log)) { Open(); }

SqlitePrefs::~SqlitePrefs() = default;

void SqlitePrefs::EraseAll() {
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
      database_->Put(key, value);
    } catch (const PrefsDatabase::Error& error) {
      Report({"could not save '", key, "' (", error.what(), "); the new value holds until the game closes"});
    }
  }
  cache_.Set(key, std::move(value));
}

void SqlitePrefs::Open() {
  const fs::path folder = file_.parent_path();
  if (const std::error_code error = engine::CreatePrivateFolder(folder)) {
    Report({"cannot create folder ", folder.native(), " (", error.message(), "); ", kMemoryOnly});
    return RunFromMemory(std::string(kNotSavedNotice));
  }
  // SQLite refuses a name with a link anywhere in it, but the folders above the store's own files are the
  // player's to link (a linked home or ~/.local/share): the store names its files from the folder itself.
  std::error_code unresolved;
  const fs::path resolved = fs::canonical(folder.empty() ? fs::path(".") : folder, unresolved);
  if (unresolved) {
    Report({"cannot find where ", folder.native(), " leads (", unresolved.message(), "); ", kMemoryOnly});
    return RunFromMemory(std::string(kNotSavedNotice));
  }
  // Only the folder is resolved; the file name is put back as given, so a link under the store's
  // own name is still seen and refused below.
  file_ = resolved / file_.filename();
  const StoreFiles files(file_);
  // Opening a named pipe or a device would wait on it, and a link would write elsewhere.
  for (const fs::path& own : {files.main, files.wal, files.shm, LockFileOf(file_)}) {
    if (const std::string what = NotARegularFile(own); !what.empty()) {
      Report({own.native(), " is ", what, ", not a file the game wrote, so it is left alone; ", kMemoryOnly});
      return RunFromMemory(std::string(kNotSavedNotice));
    }
  }
  lock_ = std::make_unique<StoreLock>(LockFileOf(file_));
  if (lock_->error().value() == EWOULDBLOCK) {
    OpenReadOnly(files, "another copy of the game is using it");
    return RunFromMemory(std::string(kAnotherGameNotice));
  }
  if (!lock_->held()) {
    OpenReadOnly(files, "cannot write in " + folder.string() + " (" + lock_->error().message() + ")");
    return RunFromMemory(std::string(kNotSavedNotice));
  }
  // Only with the lock held: CheckCopy makes these folders under the same lock, so another game on
  // this store cannot be using them.
  RemoveLeftoverChecks(folder);
  if (fs::exists(files.main)) return OpenExisting(files);
  if (files.Present().empty()) return StartAfresh();
  KeepAsideAndStartAfresh(files, "a -wal or -shm without its store file");
}

void SqlitePrefs::OpenExisting(const StoreFiles& files) {
  // Present counts the main file too, so more than 1 means a side file. An empty file alone goes
  // on: it has no table to load and gets its first session number in StartWriting.
  if (SizeOf(files.main) == 0 && files.Present().size() > 1) {
    return KeepAsideAndStartAfresh(files, "a -wal or -shm beside an empty store file");
  }
  const std::vector<fs::path> before = files.Present();
  if (const std::optional<OpenFailure> failure = CheckAndLoad(files)) {
    if (!failure->file_is_broken) {
      Report({"cannot read ", file_.native(), " (", failure->reason, "); left it as it is; ", kMemoryOnly});
      return RunFromMemory(std::string(kNotSavedNotice));
    }
    // A -shm the check had to make was not part of what was found.
    for (const fs::path& made : files.Present()) {
      if (std::find(before.begin(), before.end(), made) == before.end()) fs::remove(made);
    }
    return KeepAsideAndStartAfresh(files, failure->reason);
  }
  // The values are in cache_ by now, so a failure from here on costs the saving, not the settings
  // read. Modes are narrowed before SQLite opens the file, as new side files take theirs from it.
  if (const std::error_code error = NarrowStoreFiles(files)) {
    Report({"cannot write ", file_.native(), " (", error.message(), "); read its values; ", kMemoryOnly});
    return RunFromMemory(std::string(kNotSavedNotice));
  }
  if (const std::optional<OpenFailure> failure = OpenForWriting()) {
    Report({"cannot write ", file_.native(), " (", failure->reason, "); read its values; ", kMemoryOnly});
    RunFromMemory(std::string(kNotSavedNotice));
  }
}

void SqlitePrefs::OpenReadOnly(const StoreFiles& files, std::string_view why) {
  if (!fs::exists(files.main)) {
    Report({file_.native(), ": ", why, "; ", kMemoryOnly});
    return;
  }
  const std::optional<OpenFailure> failure = CheckAndLoad(files);
  Report({file_.native(), ": ", why, failure ? "; cannot read it (" + failure->reason + ")" : "; read its values",
          ", left it as it is; ", kMemoryOnly});
}

void SqlitePrefs::KeepAsideAndStartAfresh(const StoreFiles& files, const std::string& reason) {
  std::error_code move_error;
  const fs::path kept = MoveAside(files, move_error);
  if (move_error) {
    Report({"cannot read ", file_.native(), " (", reason, ") nor move it aside (", move_error.message(), "); ",
            kMemoryOnly});
    return RunFromMemory(std::string(kNotSavedNotice));
  }
  Report({"cannot read ", file_.native(), " (", reason, "); kept it as ", kept.native(), " and started empty"});
  StartAfresh();
}

void SqlitePrefs::StartAfresh() {
  std::optional<OpenFailure> failure;
  // OpenForWriting opens only an existing file, so it has to be created first. A failure here ends
  // in memory only even when file_is_broken is set, so nothing is moved aside twice.
  if (const std::error_code error = CreateStoreFile(file_)) {
    failure = OpenFailure{false, error.message()};
  } else {
    failure = OpenForWriting();
  }
  if (!failure) return;
  Report({"cannot start a new ", file_.native(), " (", failure->reason, "); ", kMemoryOnly});
  RunFromMemory(std::string(kNotSavedNotice));
}

std::optional<SqlitePrefs::OpenFailure> SqlitePrefs::CheckAndLoad(const StoreFiles& files) {
  // Read from the file's own header, because a connection would see the -wal's numbers instead.
  // Say the header holds 500 and a killed game's -wal marks session 900 over 500: the base matches
  // and the values load. With a file numbered 700 in its place, neither 900 nor 500 fits, so Check
  // throws and the files count as broken.
  const std::int32_t session = FileSession(files.main);
  // Held alone, a -wal and -shm are a killed game's, and a reader may not rebuild its -shm: read a copy instead.
  if (lock_->held() && files.Present().size() > 1) return CheckCopy(files, session);
  try {
    Load(files.main, session);
    return std::nullopt;
  } catch (const PrefsDatabase::Error& error) {
    cache_.DeleteAll();
    return OpenFailure{error.FileIsBroken(), error.what()};
  }
}

void SqlitePrefs::RemoveLeftoverChecks(const fs::path& folder) const {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    // Copies a game killed while checking left behind.
    std::error_code ignored;
    if (entry.path().filename().string().starts_with(kCheckFolder + std::string("-")))
      fs::remove_all(entry.path(), ignored);
  }
}

std::optional<SqlitePrefs::OpenFailure> SqlitePrefs::CheckCopy(const StoreFiles& files, std::int32_t session) {
  std::error_code error;
  const fs::path folder = engine::CreatePrivateTempFolder(file_.parent_path() / kCheckFolder, error);
  if (error) return OpenFailure{false, "cannot make a folder to check a copy in (" + error.message() + ")"};
  const StoreFiles copy(folder / file_.filename());
  fs::copy_file(files.main, copy.main, error);
  // The -shm is left out: it is only an index of the -wal, and SQLite builds a new one beside the
  // copy. The copy keeps the store's file name, since SQLite finds a -wal by its database's name.
  if (!error && fs::exists(files.wal)) fs::copy_file(files.wal, copy.wal, error);
  std::optional<OpenFailure> failure;
  if (error) failure = OpenFailure{false, "cannot copy it to check (" + error.message() + ")"};
  try {
    if (!failure) Load(copy.main, session);
  } catch (const PrefsDatabase::Error& problem) {
    cache_.DeleteAll();
    failure = OpenFailure{problem.FileIsBroken(), problem.what()};
  }
  // Load has closed its connection by now, whether it threw or not. An error here is dropped:
  // RemoveLeftoverChecks tries again at a later start.
  fs::remove_all(folder, error);
  return failure;
}

void SqlitePrefs::Load(const fs::path& file, std::int32_t session) {
  PrefsDatabase check(file, PrefsDatabase::Access::Check);
  // Has to pass before any row is read. LoadAll returns its rows only when it has them all, so a
  // throw from either puts nothing in cache_.
  check.Check(session);
  const auto skip = [this](std::string_view key, std::string_view why) {
    // Names file_, not `file`, which may be the short-lived copy. A skipped row is no failure: it
    // stays in the table until its key is saved again or all keys are erased.
    Report({"skipped '", key, "' in ", file_.native(), ": ", why, "; it reads as missing"});
  };
  for (PrefEntry& entry : check.LoadAll(skip)) cache_.Set(entry.key, std::move(entry.value));
}

std::optional<SqlitePrefs::OpenFailure> SqlitePrefs::OpenForWriting() {
  try {
    // SQLite gives its -wal and -shm files the mode of the database file, so they are owner-only too.
    auto database = std::make_unique<PrefsDatabase>(file_, PrefsDatabase::Access::Write);
    // Kept local until this succeeds: a throw closes the connection and leaves database_ null, so
    // Save never meets a half-prepared one.
    database->StartWriting();
    database_ = std::move(database);
    return std::nullopt;
  } catch (const PrefsDatabase::Error& error) {
    return OpenFailure{error.FileIsBroken(), error.what()};
  }
}

void SqlitePrefs::RunFromMemory(std::string notice) {
  // A null database_ is what stops the writes. cache_ is left alone, so values already read still
  // serve, and a lock already taken stays held.
  database_.reset();
  notice_ = std::move(notice);
}

void SqlitePrefs::Report(std::initializer_list<std::string_view> parts) const {
  if (!log_) return;
  std::string line = "prefs: ";
  for (std::string_view part : parts) line += part;
  log_(OneLine(line));
}

}  // namespace murk
