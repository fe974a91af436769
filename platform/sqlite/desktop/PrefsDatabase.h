#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace murk {

// The prefs table of one SQLite file. WAL journal with synchronous=NORMAL: a write is in the -wal file when it
// returns, so it survives the process dying at any moment (a power cut may lose the last writes, never the file).
//
// The -wal file is tied to the file it was written over: each session that writes starts from a checkpointed
// file and first marks page 1 with a new session number (`user_version`) and the number the file had
// (`application_id`). A -wal read over a file whose number is neither belongs to another file. A new file
// gets a number in its own header before its first -wal, so a -wal over a file numbered 0 is nobody's.
class PrefsDatabase {
 public:
  class Error : public std::runtime_error {
   public:
    Error(int code, const std::string& message);
    // True only for a file that is plainly damaged or not a store of this game. Anything else (no permission,
    // a read-only disk, busy, full) leaves the file where it is.
    bool FileIsBroken() const;

   private:
    int code_;
  };

  enum class Access {
    // Checks and reads only: never writes, checkpoints or rebuilds the -shm, so every file stays as found.
    Check,
    Write,
  };

  // Opens an existing file; a symbolic link is refused. Throws Error.
  PrefsDatabase(const std::filesystem::path& file, Access access);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // The full integrity check, the table's shape and the -wal's tie to the file, whose session number read
  // from its own header is `fileSession`. Throws Error.
  void Check(std::int32_t fileSession);
  // Prepares the table and starts a session (see above). Write access only. Throws Error.
  void StartWriting();

  // Every stored entry. A row this game cannot have written (a blob, an int beyond 32 bits), or one whose
  // value does not match its checksum, is passed to `unreadable` by key, with why, and left out. Throws Error.
  using Unreadable = std::function<void(std::string_view key, std::string_view why)>;
  std::vector<PrefEntry> LoadAll(const Unreadable& unreadable);

  // Each is one committed transaction. Throws Error.
  void Put(std::string_view key, const PrefValue& value);
  void DeleteAll();

 private:
  struct CloseConnection {
    void operator()(sqlite3* connection) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  Statement Prepare(const char* sql, unsigned flags);
  std::string FirstText(const char* sql);
  std::int32_t FirstInt(const char* sql);
  void CheckShape();
  std::string Columns();
  void AddChecksums();
  void Run(const char* sql);
  // Runs `steps` between BEGIN and COMMIT; rolls back and rethrows when one throws Error.
  template <typename Steps>
  void InOneTransaction(Steps steps);
  void NumberNewFile();
  void NewSession();
  void AfterWrite();
  void Finish(sqlite3_stmt* statement, const char* action);
  [[noreturn]] void Fail(int code, const char* action);

  // Declared first so it closes last, after the statements are finalized.
  std::unique_ptr<sqlite3, CloseConnection> connection_;
  Statement put_;
  Statement delete_all_;
  int writesSinceCheckpoint_ = 0;
};

// The session number in the header of the file itself, what is in its -wal left out; 0 for a file too short
// to have a header.
std::int32_t FileSession(const std::filesystem::path& file);

}  // namespace murk
