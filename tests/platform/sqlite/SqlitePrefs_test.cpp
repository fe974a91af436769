/*
 * Runs SqlitePrefs against real files in a temporary folder: file modes, broken files, locks,
 * refused permissions and a process killed while writing. The fixture's Open gathers the store's
 * log lines in log_, so a test checks what was said as well as what was kept. RawDatabase opens
 * the same files through SQLite to plant rows, hold locks or look at what reached the disk. Tests
 * that need fewer rights or a sudden death fork a child and learn its outcome from the exit status
 * or a pipe.
 */
#include "platform/sqlite/SqlitePrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/TempFolder.h"

namespace murk {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// on return.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The mask keeps the permission bits and drops the file type. A path that cannot be looked up
// gives 0, which matches none of the modes expected below.
unsigned ModeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The kept copies of broken files in the folder, their -wal and -shm left out.
std::vector<fs::path> KeptCopies(const fs::path& folder) {
  std::vector<fs::path> kept;
  for (const auto& item : fs::directory_iterator(folder)) {
    const std::string name = item.path().filename().string();
    // SQLite names these files by adding to the database's name, so they share the prefix and one
    // broken file could count three times.
    const bool side_file = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.starts_with("prefs.db.broken-") && !side_file) kept.push_back(item.path());
  }
  return kept;
}

// Opens the file straight through SQLite, for what the store itself does not show.
class RawDatabase {
 public:
  explicit RawDatabase(const fs::path& file) {
    // Even when opening fails SQLite normally hands back a connection, and Run then returns its
    // error text. No busy timeout is set, so a lock held elsewhere fails at once.
    sqlite3_open_v2(file.c_str(), &connection_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  }
  // Closing rolls back a transaction still open, which is how
  // FailedWriteIsLoggedAndTheValueHoldsInMemory gives up its lock.
  ~RawDatabase() { sqlite3_close_v2(connection_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  // The first column of the first row, or the error message.
  std::string Run(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection_, sql, -1, &statement, nullptr) != SQLITE_OK) return sqlite3_errmsg(connection_);
    const int stepped = sqlite3_step(statement);
    std::string result;
    // A NULL and a statement without rows both give "", so tests compare with "" to see that an
    // INSERT or BEGIN worked.
    if (stepped == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
      // The text belongs to the statement, so it is copied before the finalize below frees it.
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    } else if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) {
      result = sqlite3_errmsg(connection_);
    }
    sqlite3_finalize(statement);
    return result;
  }

 private:
  sqlite3* connection_ = nullptr;
};

class SqlitePrefsTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqlitePrefs> Open(const fs::path& file) {
    // The callback holds the fixture's address, so a store must not outlive the test. The line is
    // only a view and is copied into log_.
    return std::make_unique<SqlitePrefs>(file, [this](std::string_view line) { log_.emplace_back(line); });
  }
  std::unique_ptr<SqlitePrefs> Open() { return Open(file_); }

  // A real store file with enough rows to span many pages, closed so every row is in the main file.
  std::string RealDatabaseBytes() {
    {
      const auto prefs = Open();
      for (int i = 0; i < 300; ++i) prefs->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = ReadBytes(file_);
    // Removed so that the next store opened at file_ starts from nothing.
    fs::remove(file_);
    return bytes;
  }

  // folder_ must stay above file_, whose initializer reads its path.
  TempFolder folder_;
  fs::path file_ = folder_.path() / "prefs.db";
  std::vector<std::string> log_;
};

TEST_F(SqlitePrefsTest, MakesFoldersAndFilesOwnerOnlyWhateverTheUmask) {
  // With a umask of 0 the system takes no bits away, so the owner-only modes below must come from
  // the store itself. The umask belongs to the whole process and is put back before the checks.
  const mode_t saved_umask = ::umask(0);
  const fs::path file = folder_.path() / "data" / "murkhalls" / "prefs.db";
  const auto prefs = Open(file);
  prefs->SetInt("volume", 3);
  ::umask(saved_umask);

  EXPECT_EQ(ModeOf(folder_.path() / "data"), 0700u);
  EXPECT_EQ(ModeOf(folder_.path() / "data" / "murkhalls"), 0700u);
  EXPECT_EQ(ModeOf(file), 0600u);
  // The side files exist while the store is open, so prefs has to live through these checks.
  EXPECT_EQ(ModeOf(fs::path(file.string() + "-wal")), 0600u);
  EXPECT_EQ(ModeOf(fs::path(file.string() + "-shm")), 0600u);
  EXPECT_TRUE(prefs->OnDisk());
  EXPECT_THAT(log_, IsEmpty());
}

TEST_F(SqlitePrefsTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  std::string real = RealDatabaseBytes();
  std::string scribbled = real;
  // 300 values of 200 characters make at least 60,000 bytes, so the 8192 overwritten from the
  // middle lie inside the file and its header stays whole.
  scribbled.replace(scribbled.size() / 2, 8192, 8192, '\x5a');
  std::string garbage(4096, '\0');
  // A fixed seed gives the same garbage in each run.
  std::mt19937 bytes(7);
  for (char& byte : garbage) byte = static_cast<char>(bytes());
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"garbage", garbage},
      {"text file", "volume=3\nname=Wanderer\n"},
      {"truncated store", real.substr(0, real.size() / 2)},
      {"scribbled page", scribbled},
  };
  for (const auto& [name, contents] : cases) {
    SCOPED_TRACE(name);
    // Each case has its own folder, so the count of kept copies is for this case alone.
    TempFolder folder;
    const fs::path file = folder.path() / "prefs.db";
    WriteBytes(file, contents);
    log_.clear();

    // The store closes when the lambda returns, so the 5 read back further down must come from the
    // disk.
    const std::vector<fs::path> kept = [&] {
      const auto prefs = Open(file);
      EXPECT_TRUE(prefs->OnDisk());
      EXPECT_THAT(prefs->List(), IsEmpty());
      prefs->SetInt("after", 5);
      return KeptCopies(folder.path());
    }();

    ASSERT_THAT(kept, SizeIs(1));
    EXPECT_EQ(ReadBytes(kept[0]), contents);
    EXPECT_THAT(log_, ElementsAre(AllOf(StartsWith("prefs: "), HasSubstr(file.string()),
                                        HasSubstr("kept it as " + kept[0].string()))));
    log_.clear();
    EXPECT_EQ(Open(file)->GetInt("after"), 5);
    EXPECT_THAT(log_, IsEmpty());
  }
}

TEST_F(SqlitePrefsTest, BreakingTwiceKeepsBothCopies) {
  WriteBytes(file_, "first garbage");
  Open();
  // This overwrites the new store made by the first Open. The second copy needs a name of its own,
  // or it would replace the first.
  WriteBytes(file_, "second garbage");
  Open();

  std::vector<std::string> contents;
  for (const fs::path& kept : KeptCopies(folder_.path())) contents.push_back(ReadBytes(kept));
  EXPECT_THAT(contents, ::testing::UnorderedElementsAre("first garbage", "second garbage"));
}

TEST_F(SqlitePrefsTest, RowsThisGameCannotHaveWrittenAreSkipped) {
  Open()->SetInt("fine", 3);
  {
    RawDatabase raw(file_);
    // A blob is neither number nor text, 1099511627776 is 2 to the 40th and too big for 32 bits,
    // and 1e300 is beyond a float's range of about 3.4e38.
    EXPECT_EQ(raw.Run("INSERT INTO prefs VALUES ('blob', x'00ff'), ('huge', 1099511627776), ('vast', 1e300)"), "");
  }

  const auto prefs = Open();
  EXPECT_EQ(prefs->GetInt("fine"), 3);
  EXPECT_FALSE(prefs->HasKey("blob"));
  EXPECT_FALSE(prefs->HasKey("huge"));
  EXPECT_FALSE(prefs->HasKey("vast"));
  EXPECT_THAT(log_, ElementsAre(HasSubstr("'blob'"), HasSubstr("'huge'"), HasSubstr("'vast'")));
  // Odd rows do not make the file a broken one: it stays in use and no copy is set aside.
  EXPECT_THAT(KeptCopies(folder_.path()), IsEmpty());
}

TEST_F(SqlitePrefsTest, FileLockedByAnotherProcessIsLeftInPlace) {
  // A second connection stands in for the other process, since SQLite's locks hold between
  // connections too.
  RawDatabase other(file_);
  EXPECT_EQ(other.Run("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"), "");
  EXPECT_EQ(other.Run("INSERT INTO prefs VALUES ('kept', 1)"), "");
  // This database uses SQLite's default rollback journal, where an exclusive transaction shuts out
  // readers as well as writers.
  EXPECT_EQ(other.Run("BEGIN EXCLUSIVE"), "");

  const auto prefs = Open();
  EXPECT_FALSE(prefs->OnDisk());
  prefs->SetInt("volume", 3);
  EXPECT_EQ(prefs->GetInt("volume"), 3);
  EXPECT_THAT(log_, ElementsAre(HasSubstr("database is locked")));
  EXPECT_THAT(KeptCopies(folder_.path()), IsEmpty());

  EXPECT_EQ(other.Run("COMMIT"), "");
  // The row is still there once the lock is gone, and the volume set meanwhile stayed in memory.
  EXPECT_EQ(Open()->GetInt("kept"), 1);
}

TEST_F(SqlitePrefsTest, FailedWriteIsLoggedAndTheValueHoldsInMemory) {
  const auto prefs = Open();
  prefs->SetInt("saved", 1);
  {
    RawDatabase other(file_);
    // Takes the write lock without changing anything, so the store's own writes fail until the
    // scope ends.
    EXPECT_EQ(other.Run("BEGIN IMMEDIATE"), "");
    prefs->SetInt("unsaved", 2);
    prefs->SetInt("saved", 9);
    EXPECT_EQ(prefs->GetInt("unsaved"), 2);
    EXPECT_EQ(prefs->GetInt("saved"), 9);
    EXPECT_THAT(log_, ElementsAre(HasSubstr("could not save 'unsaved'"), HasSubstr("could not save 'saved'")));
  }
  log_.clear();
  prefs->SetInt("later", 3);
  EXPECT_THAT(log_, IsEmpty());

  const auto reopened = Open();
  EXPECT_FALSE(reopened->HasKey("unsaved"));
  // Memory said 9, but the disk keeps 1: the later successful write does not bring the failed ones
  // with it.
  EXPECT_EQ(reopened->GetInt("saved"), 1);
  EXPECT_EQ(reopened->GetInt("later"), 3);
}

TEST_F(SqlitePrefsTest, FolderThatCannotBeMadeFallsBackToMemory) {
  // A plain file stands where the folder should be, so making it fails even for root.
  WriteBytes(folder_.path() / "a file", "");
  const auto prefs = Open(folder_.path() / "a file" / "prefs.db");

  EXPECT_FALSE(prefs->OnDisk());
  prefs->SetString("name", "Wanderer");
  EXPECT_EQ(prefs->GetString("name"), "Wanderer");
  EXPECT_THAT(log_, ElementsAre(AllOf(StartsWith("prefs: cannot create folder"), HasSubstr("until the game closes"))));
}

// Runs `body` in a child process without root's right to ignore file modes, so modes can refuse access.
template <typename Body>
void RunWithoutRoot(const fs::path& folder, Body body) {
  constexpr uid_t kNobody = 65534;
  // Differs from the 0 and 1 the child gives for pass and failure, so the parent can skip instead
  // of failing.
  constexpr int kCannotDropRoot = 77;
  if (::geteuid() == 0) {
    // The child gives up root and must still be able to write in this folder.
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: once the user is dropped, the process may no longer change its group.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(kCannotDropRoot);
    // Failures are recorded only in the child's memory, so they travel back as its exit status.
    // Leaving by _exit runs no destructors, so the child does not delete the folder the parent
    // still uses.
    body();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCannotDropRoot) GTEST_SKIP() << "cannot drop root here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child process reported failures above";
}

TEST_F(SqlitePrefsTest, FileWithoutPermissionIsKeptAsideWithItsWal) {
  RunWithoutRoot(folder_.path(), [&] {
    // A copy taken while the store is open holds its last write only in the -wal file.
    const fs::path snapshot = folder_.path() / "snapshot";
    {
      const auto prefs = Open();
      prefs->SetInt("old", 1);
      fs::copy_file(file_, snapshot);
      fs::copy_file(file_.string() + "-wal", snapshot.string() + "-wal");
    }
    // Closing the store merged its -wal file, so the snapshot pair is moved over it to bring back
    // the state of a store that never closed.
    fs::rename(snapshot, file_);
    fs::rename(snapshot.string() + "-wal", file_.string() + "-wal");
    // Mode 0 stops the file from being opened, but renaming it needs rights on the folder only.
    ASSERT_EQ(::chmod(file_.c_str(), 0), 0);

    const auto prefs = Open();
    EXPECT_TRUE(prefs->OnDisk());
    EXPECT_FALSE(prefs->HasKey("old"));
    EXPECT_THAT(log_, ElementsAre(HasSubstr("kept it as")));

    const std::vector<fs::path> kept = KeptCopies(folder_.path());
    ASSERT_THAT(kept, SizeIs(1));
    ASSERT_EQ(::chmod(kept[0].c_str(), 0600), 0);
    // The row was only in the -wal file, so it is found only if that file moved along under the
    // matching name.
    EXPECT_EQ(RawDatabase(kept[0]).Run("SELECT value FROM prefs WHERE key = 'old'"), "1");
  });
}

TEST_F(SqlitePrefsTest, ReadOnlyFolderFallsBackToMemoryAndTouchesNothing) {
  RunWithoutRoot(folder_.path(), [&] {
    const fs::path empty_folder = folder_.path() / "empty";
    const fs::path broken_folder = folder_.path() / "broken";
    fs::create_directory(empty_folder);
    fs::create_directory(broken_folder);
    WriteBytes(broken_folder / "prefs.db", "garbage");
    // Read and execute without write: files can be found and opened, but none created or renamed.
    fs::permissions(empty_folder, fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(broken_folder, fs::perms::owner_read | fs::perms::owner_exec);

    for (const fs::path& folder : {empty_folder, broken_folder}) {
      SCOPED_TRACE(folder.filename().string());
      log_.clear();
      const auto prefs = Open(folder / "prefs.db");
      EXPECT_FALSE(prefs->OnDisk());
      prefs->SetInt("volume", 3);
      EXPECT_EQ(prefs->GetInt("volume"), 3);
      EXPECT_THAT(log_, ElementsAre(AllOf(StartsWith("prefs: "), HasSubstr("until the game closes"))));
    }
    EXPECT_EQ(ReadBytes(broken_folder / "prefs.db"), "garbage");
    // log_ is cleared in each round, so this is the line about the broken folder, the last one.
    EXPECT_THAT(log_, ElementsAre(HasSubstr("nor move it aside")));
    // Write access comes back so that the folders can be removed with the rest.
    fs::permissions(empty_folder, fs::perms::owner_all);
    fs::permissions(broken_folder, fs::perms::owner_all);
  });
}

std::string IndexKey(std::int32_t index) {
  std::string key = "k";  // appended, not `"k" + ...`, which trips GCC 12's -Wrestrict at -O3
  key += std::to_string(index);
  return key;
}

// The child writes k<i> = i and raises "count", then reports i on the pipe, until it is killed.
[[noreturn]] void WriteUntilKilled(const fs::path& file, std::int32_t first, int report) {
  SqlitePrefs prefs(file, nullptr);
  for (std::int32_t i = first;; ++i) {
    // The report comes after both writes, so a reported index means that its value and its count
    // were already stored.
    prefs.SetInt(IndexKey(i), i);
    RaiseCounter(prefs, "count");
    if (::write(report, &i, sizeof i) != sizeof i) ::_exit(1);
  }
}

// Reading ends when no writer holds the pipe any more, so the parent must close its own writing
// end first or this would wait forever.
std::vector<std::int32_t> ReadReports(int pipe) {
  std::vector<std::int32_t> reports;
  std::int32_t index = 0;
  // Reports are smaller than PIPE_BUF, so each arrives whole.
  while (::read(pipe, &index, sizeof index) == sizeof index) reports.push_back(index);
  return reports;
}

TEST_F(SqlitePrefsTest, EveryReportedWriteSurvivesKillNine) {
  constexpr int kRounds = 30;
  const unsigned seed = std::random_device{}();
  // The seed is new in each run and shown on failure, so the same delays can be tried again.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, 40000);
  // Both the number of writes reported and the next index: after reports 0 to 4 it is 5, and the
  // next child starts at k5, writing it again if it was stored but not reported.
  std::int32_t reported = 0;

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe_ends[0]);
      // Never returns, so the child cannot run on into the parent's part of the loop.
      WriteUntilKilled(file_, reported, pipe_ends[1]);
    }
    ::close(pipe_ends[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
    // What the child wrote stays in the pipe after its death, so reading can wait until it is
    // gone.
    const std::vector<std::int32_t> reports = ReadReports(pipe_ends[0]);
    ::close(pipe_ends[0]);
    for (std::size_t i = 0; i < reports.size(); ++i) ASSERT_EQ(reports[i], reported + static_cast<std::int32_t>(i));
    reported += static_cast<std::int32_t>(reports.size());

    // The restart: it finds every reported write, in a file that checks out whole.
    const auto prefs = Open();
    for (std::int32_t i = 0; i < reported; ++i) ASSERT_EQ(prefs->GetInt(IndexKey(i)), i);
    // A child may be killed between raising the counter and reporting it.
    EXPECT_GE(prefs->GetInt("count"), reported);
    // Each child can leave at most one raise unreported. With 50 reported after round 2, three
    // children have run and the count lies between 50 and 53.
    EXPECT_LE(prefs->GetInt("count"), reported + round + 1);
    EXPECT_EQ(RawDatabase(file_).Run("PRAGMA integrity_check"), "ok");
  }
  // Without any report the loops above would have checked nothing and still passed.
  EXPECT_GT(reported, 0) << "no child lived long enough to write";
  EXPECT_THAT(log_, IsEmpty());
  EXPECT_THAT(KeptCopies(folder_.path()), IsEmpty());
}

}  // namespace
}  // namespace murk
