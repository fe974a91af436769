#pragma once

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
class PrefsDatabase {
 public:
  class Error : public std::runtime_error {
   public:
    Error(int code, const std::string& message);
    // False for a file that is only busy (another process), or a disk that is full: that file must stay in place.
    bool FileIsBroken() const;

   private:
    int code_;
  };

  // Opens an existing file, checks it and prepares the table. Throws Error.
  explicit PrefsDatabase(const std::filesystem::path& file);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Every stored entry. A row this game cannot have written (a blob, an int beyond 32 bits) is passed to
  // `unreadable` by key and left out. Throws Error.
  std::vector<PrefEntry> LoadAll(const std::function<void(std::string_view key)>& unreadable);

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
  void CheckQuickly();
  void Finish(sqlite3_stmt* statement, const char* action);
  [[noreturn]] void Fail(int code, const char* action);

  // Declared first so it closes last, after the statements are finalized.
  std::unique_ptr<sqlite3, CloseConnection> connection_;
  Statement put_;
  Statement delete_all_;
};

}  // namespace murk
