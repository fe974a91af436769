/*
 * Runs SqlitePrefs against real files in temporary folders and checks what it reads back, what it
 * logs, which files it leaves and with which modes. Most tests go through one fixture: they put
 * files in place, open a store with a callback that collects log lines, and compare the result
 * once the store is closed or reopened. A killed game is imitated by copying the three files while
 * a store is open and putting them back after it has closed; the last test kills real child
 * processes instead. Tests that need dropped rights or a time limit run their body in a forked
 * child, which hands only its exit status to the parent.
 */
#include "platform/sqlite/desktop/SqlitePrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/sqlite/desktop/ValueChecksum.h"

namespace murk {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::StartsWith;

// A file that cannot be opened gives an empty string, the same as an empty file, so callers that
// must tell the two apart check for existence first, as FilesOf does.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes can be read back
// as soon as this returns. Old content is dropped, not merged.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The store's three files as found: name (without the folder) to bytes.
std::map<std::string, std::string> FilesOf(const fs::path& main) {
  // The keys are the bare suffixes, so the files of a store compare equal to those of a copy under
  // another name. A missing file has no entry, while an empty one has an entry with no bytes.
  std::map<std::string, std::string> found;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path file = main.string() + suffix;
    if (fs::exists(file)) found[suffix] = ReadBytes(file);
  }
  return found;
}

// Called while a store is open, this catches the -wal and -shm that SQLite normally folds in and
// deletes when the last connection closes. A file that the source lacks is not removed at the
// destination.
void CopyFiles(const fs::path& from, const fs::path& to) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (fs::exists(from.string() + suffix))
      fs::copy_file(from.string() + suffix, to.string() + suffix, fs::copy_options::overwrite_existing);
  }
}

// Gives the permission bits without the file type. A path that cannot be examined gives 0, which
// no expected mode here equals. Links are followed, so a link reports its target's mode.
unsigned ModeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The kept copies of broken files in the folder, by the name of the kept store file (which may be missing
// when only its -wal and -shm were found).
std::vector<fs::path> KeptCopies(const fs::path& folder) {
  // A set, because up to three files belong to one copy: a name and the same name with -wal or
  // -shm all come down to the one without its last four characters.
  std::set<fs::path> kept;
  for (const auto& item : fs::directory_iterator(folder)) {
    std::string name = item.path().filename().string();
    if (!name.starts_with("prefs.db.broken-")) continue;
    if (name.ends_with("-wal") || name.ends_with("-shm")) name.resize(name.size() - 4);
    kept.insert(folder / name);
  }
  return {kept.begin(), kept.end()};
}

// Opens the file straight through SQLite, for what the store itself does not show.
class RawDatabase {
 public:
  explicit RawDatabase(const fs::path& file) {
    sqlite3_open_v2(file.c_str(), &connection_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  }
  // Closing with a transaction still open rolls it back and frees its locks, which
  // FailedWriteIsLoggedAndTheValueHoldsInMemory relies on.
  ~RawDatabase() { sqlite3_close_v2(connection_); }
  // The destructor closes the connection, so a copied object would close the same one twice.
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  // The first column of the first row, or the error message.
  std::string Run(const char* sql) {
    // Compiles only the first statement in the text and steps it once, which completes a statement
    // that returns no rows. An empty result means success without a row, or a first column that is
    // NULL or empty, so callers expect "" from CREATE, INSERT and BEGIN.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection_, sql, -1, &statement, nullptr) != SQLITE_OK) return sqlite3_errmsg(connection_);
    const int stepped = sqlite3_step(statement);
    std::string result;
    if (stepped == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    } else if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) {
      result = sqlite3_errmsg(connection_);
    }
    // The text of a column belongs to the statement and is gone after this call, so it is copied
    // into the result first.
    sqlite3_finalize(statement);
    return result;
  }

 private:
  sqlite3* connection_ = nullptr;
};

// The prefs table as stores written before values had checksums have it, holding `rows`.
void CreateTableBeforeChecksums(RawDatabase& raw, const std::string& rows) {
  // There is no checksum column, and the value column has no declared type, so SQLite keeps
  // integers, reals and text just as the rows give them.
  EXPECT_EQ(raw.Run("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"), "");
  EXPECT_EQ(raw.Run(("INSERT INTO prefs VALUES " + rows).c_str()), "");
}

// Gives each test its own folder, a store path in it and the log lines of the stores it opens. The
// callbacks write into the fixture, so a store must not outlive it; stores held in test bodies end
// before it does.
class SqlitePrefsTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqlitePrefs> Open(const fs::path& file) {
    // The line arrives as a view and is copied into a string here, so it stays valid after the
    // callback returns.
    return std::make_unique<SqlitePrefs>(file, [this](std::string_view line) { log_.emplace_back(line); });
  }
  std::unique_ptr<SqlitePrefs> Open() { return Open(file_); }

  // A real store file with enough rows to span many pages, closed so every row is in the main file.
  std::string RealDatabaseBytes() {
    {
      const auto prefs = Open();
      // 300 values of 200 characters make at least 60000 bytes, enough for the damaged variants to
      // cut or overwrite the middle of the file.
      for (int i = 0; i < 300; ++i) prefs->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = ReadBytes(file_);
    fs::remove(file_);
    return bytes;
  }

  // The files a game killed in the store's first session leaves: the new file and its -wal and -shm.
  void KillFirstSession(const fs::path& file, const std::string& key) {
    // The copies must be made before the store closes, since closing would normally leave nothing
    // in a -wal to recover. Their names start with "prefs.db.killed" for a store called prefs.db,
    // so KeptCopies does not count them.
    const fs::path killed = file.string() + ".killed";
    {
      const auto first = Open(file);
      first->SetInt(key, 1);
      CopyFiles(file, killed);
    }
    fs::remove(file);
    CopyFiles(killed, file);
  }

  TempFolder folder_;
  // Initialized from folder_, so it has to stay declared after it.
  fs::path file_ = folder_.path() / "prefs.db";
  std::vector<std::string> log_;
};

TEST_F(SqlitePrefsTest, MakesFoldersAndFilesOwnerOnlyWhateverTheUmask) {
  // With a mask of 0 the system takes nothing away from the modes the store asks for, so the modes
  // checked below are the store's own doing. The mask belongs to the whole process and is put back
  // before any check can fail.
  const mode_t saved_umask = ::umask(0);
  const fs::path file = folder_.path() / "data" / "murkhalls" / "prefs.db";
  // Stays open through the checks, because the -wal and -shm normally exist only while a
  // connection does.
  const auto prefs = Open(file);
  prefs->SetInt("volume", 3);
  ::umask(saved_umask);

  EXPECT_EQ(ModeOf(folder_.path() / "data"), 0700u);
  EXPECT_EQ(ModeOf(folder_.path() / "data" / "murkhalls"), 0700u);
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(ModeOf(fs::path(file.string() + "-wal")), 0600u);
  EXPECT_EQ(ModeOf(fs::path(file.string() + "-shm")), 0600u);
  EXPECT_TRUE(prefs->OnDisk());
  EXPECT_THAT(log_, IsEmpty());
}

TEST_F(SqlitePrefsTest, FoldersAndFilesMadeWiderBeforeAreNarrowedToOwnerOnly) {
  {
    const auto prefs = Open();
    prefs->SetInt("volume", 3);
    CopyFiles(file_, folder_.path() / "copy");
  }
  CopyFiles(folder_.path() / "copy", file_);  // a -wal and -shm as a killed game leaves them
  // The lock file is expected to be there although its store has closed: setting the mode of a
  // missing file would throw.
  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) fs::permissions(file_.string() + suffix, fs::perms::all);
  fs::permissions(folder_.path(), fs::perms::all);

  const auto prefs = Open();
  EXPECT_TRUE(prefs->OnDisk());
  EXPECT_EQ(prefs->GetInt("volume"), 3);
  EXPECT_EQ(ModeOf(folder_.path()), 0700u);
  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) EXPECT_EQ(ModeOf(file_.string() + suffix), 0600u) << suffix;
  EXPECT_THAT(log_, IsEmpty());
}

// Store files as a broken or foreign copy leaves them, put in the folder by `Make`.
struct DamagedStore {
  std::string name;
  // Gets the path the store will be opened at, in a folder that is still empty, and must have
  // closed its own stores by the time it returns.
  std::function<void(const fs::path& file)> make;
};

TEST_F(SqlitePrefsTest, DamagedAndForeignStoresAreKeptAsideByteForByteWithTheirWalAndShm) {
  const std::string real = RealDatabaseBytes();
  std::string scribbled = real;
  // Overwrites 8192 bytes in place, so the file keeps its length and only the content of its pages
  // is wrong, unlike the truncated case.
  scribbled.replace(scribbled.size() / 2, 8192, 8192, '\x5a');
  // Passes the quick check: only the full check sees the keys out of order.
  std::string renamed = real;
  // Both names have six characters, so the page layout stays valid. Sorted as text the keys run
  // key149, key15, key150; the renamed one now stands after key15 although it sorts before it.
  renamed.replace(renamed.find("key150"), 6, "key149");
  std::string garbage(4096, '\0');
  // The fixed seed gives the same garbage on every run, so a failure can be repeated.
  std::mt19937 bytes(7);
  for (char& byte : garbage) byte = static_cast<char>(bytes());

  // A store of 401 keys, and the -wal and -shm of a small store while it runs.
  TempFolder other;
  // The store closes when the lambda returns, which leaves key0 to key400 in the main file before
  // a case adds foreign files beside it.
  const auto many_keys = [this](const fs::path& file) {
    const auto prefs = Open(file);
    for (int i = 0; i < 401; ++i) prefs->SetInt("key" + std::to_string(i), i);
  };
  // Copies the small store while it is open, so the destination gets a -wal and -shm as well. The
  // store in the other folder is reused from case to case.
  const auto other_running = [&](const fs::path& to) {
    const auto prefs = Open(other.path() / "prefs.db");
    prefs->SetInt("other", 1);
    CopyFiles(other.path() / "prefs.db", to);
  };
  const std::vector<DamagedStore> cases = {
      {"garbage", [&](const fs::path& file) { WriteBytes(file, garbage); }},
      {"text file", [&](const fs::path& file) { WriteBytes(file, "volume=3\nname=Wanderer\n"); }},
      {"truncated store", [&](const fs::path& file) { WriteBytes(file, real.substr(0, real.size() / 2)); }},
      {"scribbled page", [&](const fs::path& file) { WriteBytes(file, scribbled); }},
      {"keys out of order", [&](const fs::path& file) { WriteBytes(file, renamed); }},
      {"another program's database",
       [&](const fs::path& file) { EXPECT_EQ(RawDatabase(file).Run("CREATE TABLE scores (name, points)"), ""); }},
      {"another store's -wal and -shm",
       [&](const fs::path& file) {
         // The main file has 401 keys while the -wal comes from a store with one, so pages taken
         // from that -wal would replace unrelated ones.
         many_keys(file);
         const fs::path running = other.path() / "running";
         other_running(running);
         fs::rename(running.string() + "-wal", file.string() + "-wal");
         fs::rename(running.string() + "-shm", file.string() + "-shm");
       }},
      {"an older backup under the -wal of a later session",
       [&](const fs::path& file) {
         many_keys(file);
         const fs::path backup = other.path() / "backup";
         // The backup is taken after the first session. The second session then changes the main
         // file and the third writes its -wal on top of that, so the -wal refers to a state the
         // backup never had: "second session" is missing from it.
         CopyFiles(file, backup);
         Open(file)->SetInt("second session", 2);
         {
           const auto third = Open(file);
           third->SetInt("third session", 3);
           CopyFiles(file, other.path() / "killed");
         }
         fs::rename(backup, file);
         fs::rename(other.path() / "killed-wal", file.string() + "-wal");
         fs::rename(other.path() / "killed-shm", file.string() + "-shm");
       }},
      {"a first session that was killed, under another store's first -wal",
       [&](const fs::path& file) {
         // Both stores are made by the same steps and differ in their key, "mine" or "theirs". The
         // main file stays and only its -wal and -shm are replaced by the foreign ones.
         KillFirstSession(file, "mine");
         TempFolder foreign;
         KillFirstSession(foreign.path() / "prefs.db", "theirs");
         for (const char* side : {"-wal", "-shm"})
           fs::copy_file(foreign.path() / ("prefs.db" + std::string(side)), file.string() + side,
                         fs::copy_options::overwrite_existing);
       }},
      {"a -wal and -shm without their store",
       [&](const fs::path& file) {
         // Only the side files are moved, so the kept copy has no main file either, and both maps
         // compared below lack the "" entry.
         other_running(other.path() / "orphan");
         fs::rename(other.path() / "orphan-wal", file.string() + "-wal");
         fs::rename(other.path() / "orphan-shm", file.string() + "-shm");
       }},
      {"a -wal beside an empty file",
       [&](const fs::path& file) {
         other_running(other.path() / "emptied");
         // An empty file is still a file that was found: it has its own entry in the map and must
         // appear in the kept copy.
         WriteBytes(file, "");
         fs::rename(other.path() / "emptied-wal", file.string() + "-wal");
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    TempFolder folder;
    const fs::path file = folder.path() / "prefs.db";
    make(file);
    // Read before the store opens, since opening moves these files aside and puts a new store in
    // their place.
    const std::map<std::string, std::string> found = FilesOf(file);
    // Several cases open stores of their own while setting up; only lines from the opening under
    // test may count.
    log_.clear();
    // The lambda ends the store's life before the files are compared and the path is opened again,
    // while the kept copies are listed with it still open.
    const std::vector<fs::path> kept = [&] {
      const auto prefs = Open(file);
      EXPECT_TRUE(prefs->OnDisk());
      EXPECT_THAT(prefs->List(), IsEmpty());
      prefs->SetInt("after", 5);
      return KeptCopies(folder.path());
    }();

    // An empty list must not be indexed, and this line runs before the check that there is exactly
    // one copy.
    const fs::path kept_name = kept.empty() ? fs::path() : kept[0];
    ASSERT_THAT(kept, SizeIs(1));
    EXPECT_EQ(FilesOf(kept_name), found) << "the kept files are those found, byte for byte";
    EXPECT_THAT(log_, ElementsAre(AllOf(StartsWith("prefs: "), HasSubstr(file.string()),
                                        HasSubstr("kept it as " + kept_name.string()), Not(HasSubstr("\n")))));
    log_.clear();
    // The second opening must find a sound new store: the value is there and nothing more is
    // logged.
    EXPECT_EQ(Open(file)->GetInt("after"), 5);
    EXPECT_THAT(log_, IsEmpty());
  }
}

TEST_F(SqlitePrefsTest, TheWalOfAKilledFirstSessionIsReadWithItsFile) {
  KillFirstSession(file_, "first");
  // Without a -wal the value could only come from the main file, and the test would prove nothing
  // about recovery.
  ASSERT_TRUE(fs::exists(file_.string() + "-wal"));
  EXPECT_EQ(Open()->GetInt("first"), 1);
  EXPECT_THAT(KeptCopies(folder_.path()), IsEmpty());
  EXPECT_THAT(log_, IsEmpty());
}

TEST_F(SqlitePrefsTest, TheWalAKilledGameLeftIsReadWithTheFileItWasWrittenOver) {
  const fs::path killed = folder_.path() / "killed";
  {
    const auto prefs = Open();
    prefs->SetInt("first", 1);
  }
  {
    const auto prefs = Open();
    prefs->SetInt("second", 2);
    // The main file already holds "first" from a closed session, while "second" was written in
    // this one. The value 1 from the old session and 2 from the -wal must both come back.
    CopyFiles(file_, killed);
  }
  CopyFiles(killed, file_);
  // What a game killed while checking a copy leaves.
  fs::create_directory(folder_.path() / ".check-Ab12Cd");
  // The leftover folder has to disappear on the next opening, and what is in it must be neither
  // read nor reported.
  WriteBytes(folder_.path() / ".check-Ab12Cd" / "prefs.db", "a copy");

  const auto prefs = Open();
  EXPECT_EQ(prefs->GetInt("first"), 1);
  EXPECT_EQ(prefs->GetInt("second"), 2);
  EXPECT_FALSE(fs::exists(folder_.path() / ".check-Ab12Cd"));
  EXPECT_THAT(KeptCopies(folder_.path()), IsEmpty());
  EXPECT_THAT(log_, IsEmpty());
}

TEST_F(SqlitePrefsTest, ASecondGameOnTheFolderPlaysFromMemoryAndTheBestScoreNeverGoesDown) {
  {
    const auto first = Open();
    first->SetInt("HS", 100);
    // Both stores live in one process, so the lock has to refuse a second holder there too. Plain
    // fcntl record locks belong to the process and would let both in.
    const auto second = Open();
    EXPECT_TRUE(first->OnDisk());
    EXPECT_FALSE(second->OnDisk());
    EXPECT_EQ(second->GetInt("HS"), 100) << "the second game reads what is stored";
    EXPECT_THAT(second->notice(), HasSubstr("Another copy of the game is running"));
    EXPECT_THAT(log_, ElementsAre(AllOf(StartsWith("prefs: "), HasSubstr("another copy of the game"))));

    first->SetInt("HS", 500);
    // 300 beats the 100 this store read but not the 500 stored since. Had it been saved, the
    // reopened store would show 300 instead of 500.
    second->SetInt("HS", 300);  // its own best, higher than the 100 it read
    EXPECT_EQ(second->GetInt("HS"), 300);
  }
  // Both stores are closed here, so the next one can take the lock; the line logged by the second
  // store is dropped.
  log_.clear();
  const auto after = Open();
  EXPECT_TRUE(after->OnDisk()) << "the lock goes with the game that held it";
  EXPECT_EQ(after->GetInt("HS"), 500);
  EXPECT_THAT(after->notice(), IsEmpty());
  EXPECT_THAT(log_, IsEmpty());
}

TEST_F(SqlitePrefsTest, BreakingTwiceKeepsBothCopies) {
  WriteBytes(file_, "first garbage");
  Open();
  // Overwrites the new store that the opening before put in place. The second copy must get a name
  // of its own, or it would replace the first.
  WriteBytes(file_, "second garbage");
  Open();

  std::vector<std::string> contents;
  for (const fs::path& kept : KeptCopies(folder_.path())) contents.push_back(ReadBytes(kept));
  // Names sort without a promise about which copy came first, so the order is left open.
  EXPECT_THAT(contents, ::testing::UnorderedElementsAre("first garbage", "second garbage"));
}

// Bit 0 is the lowest. The length does not change, and the offset must lie inside the file.
void FlipBit(const fs::path& file, std::size_t offset, int bit) {
  std::string bytes = ReadBytes(file);
  bytes[offset] = static_cast<char>(bytes[offset] ^ (1 << bit));
  WriteBytes(file, bytes);
}

// SQLite checks its pages, not what is in them: a flipped bit in a key or a value must read as missing, with
// a line, and never as another key or value.
TEST_F(SqlitePrefsTest, AFlippedBitInAKeyOrAValueReadsAsMissingNeverAsAnotherValue) {
  // Must match what write_store writes in type as well as value, since entries are compared whole:
  // an integer 1 and a float 1 would be different entries.
  const std::vector<PrefEntry> written = {{"TimesPlayed", std::int32_t{0x3C5E7A19}},
                                          {"MouseSensitivity", 1234.5678f},
                                          {"NewsKey", std::string("news of the deep halls")},
                                          {"AddictedToFriendship", std::int32_t{1}}};
  // Closes the store on return, so the bytes to flip are in the main file and not in a -wal.
  const auto write_store = [&](const fs::path& file) {
    const auto prefs = Open(file);
    prefs->SetInt("TimesPlayed", 0x3C5E7A19);
    prefs->SetFloat("MouseSensitivity", 1234.5678f);
    prefs->SetString("NewsKey", "news of the deep halls");
    prefs->SetInt("AddictedToFriendship", 1);
  };
  // SQLite stores reals as 8-byte doubles, so the bytes to look for are those of the widened
  // value, not the four of the float.
  const double stored_float = 1234.5678f;
  std::string float_bytes(8, '\0');
  // Puts the highest byte first: i = 0 shifts by 56 and i = 7 by 0, whatever the byte order of the
  // machine.
  for (int i = 0; i < 8; ++i) float_bytes[i] = static_cast<char>(std::bit_cast<std::uint64_t>(stored_float) >> (56 - 8 * i));
  // Each target: bytes to find in the file (SQLite keeps numbers most significant first) and the byte to flip.
  const std::vector<std::pair<std::string, std::size_t>> targets = {
      {std::string("\x3C\x5E\x7A\x19", 4), 2}, {float_bytes, 2}, {"deep halls", 3}, {"AddictedToFriendship", 9}};
  // Four targets with eight bits each make 32 stores. In "AddictedToFriendship" byte 9 is an "o":
  // flipping bit 5 gives "O", a perfectly readable key that nobody wrote.
  for (const auto& [bytes, within] : targets) {
    for (int bit = 0; bit < 8; ++bit) {
      SCOPED_TRACE("bit " + std::to_string(bit) + " of byte " + std::to_string(within) + " of the " +
                   std::to_string(bytes.size()) + "-byte target " + std::to_string(&bytes - &targets[0].first));
      TempFolder folder;
      const fs::path file = folder.path() / "prefs.db";
      write_store(file);
      const std::size_t at = ReadBytes(file).find(bytes);
      ASSERT_NE(at, std::string::npos);
      FlipBit(file, at + within, bit);
      log_.clear();

      const auto prefs = Open(file);
      // Four entries were written. If the file stays in use, three must be left, 3 + 1 = 4; if the
      // damage made the store set the whole file aside, none are, 0 + 1 = 1.
      EXPECT_EQ(prefs->List().size() + 1, KeptCopies(folder.path()).empty() ? written.size() : 1)
          << "one key reads as missing (or the whole file, kept aside)";
      for (const PrefEntry& entry : prefs->List()) {
        EXPECT_THAT(written, Contains(AllOf(Field(&PrefEntry::key, entry.key), Field(&PrefEntry::value, entry.value))))
            << entry.key << " reads as a value nobody wrote";
      }
      EXPECT_THAT(log_, ElementsAre(StartsWith("prefs: ")));
    }
  }
}

// Stores written before values had checksums are read as they are and given theirs by the next game that
// writes.
TEST_F(SqlitePrefsTest, AStoreWrittenBeforeChecksumsKeepsItsValuesAndGetsThem) {
  {
    RawDatabase raw(file_);
    CreateTableBeforeChecksums(raw, "('HS', 900), ('MouseSensitivity', 0.5), ('NewsKey', 'older')");
    // A user_version set in the file must not make the store treat it as foreign.
    EXPECT_EQ(raw.Run("PRAGMA user_version=77"), "");
  }
  {
    const auto prefs = Open();
    EXPECT_TRUE(prefs->OnDisk());
    EXPECT_EQ(prefs->GetInt("HS"), 900);
    // This one write must give the three older rows their checksums too, not just its own row.
    prefs->SetInt("Lost", 2);
  }
  const auto prefs = Open();
  EXPECT_EQ(prefs->GetInt("HS"), 900);
  EXPECT_EQ(prefs->GetFloat("MouseSensitivity"), 0.5f);
  EXPECT_EQ(prefs->GetString("NewsKey"), "older");
  EXPECT_EQ(prefs->GetInt("Lost"), 2);
  EXPECT_THAT(log_, IsEmpty());
  // Three old rows and "Lost" make 4, compared as text because Run returns text.
  EXPECT_EQ(RawDatabase(file_).Run("SELECT count(*) FROM prefs WHERE checksum IS NOT NULL"), "4");
}

TEST_F(SqlitePrefsTest, RowsThisGameCannotHaveWrittenAreSkipped) {
  // Creates the table in its present form; the rows added below fill three columns, the last being
  // the checksum.
  Open()->SetInt("fine", 3);
  {
    RawDatabase raw(file_);
    // The NaN (NULL) and the infinity could be the game's own: they have their checksums.
    const std::string rows =
        "INSERT INTO prefs VALUES ('blob', x'00ff', NULL), ('huge', 1099511627776, NULL), ('vast', 1e300, NULL), "
        "('MouseSensitivity', NULL, " +
        std::to_string(ValueChecksum("MouseSensitivity", std::numeric_limits<float>::quiet_NaN())) +
        "), ('endless', 9e999, " +
        std::to_string(ValueChecksum("endless", std::numeric_limits<float>::infinity())) + ")";
    // A blob is no type the store writes, 1099511627776 is 2 to the power of 40 and too big for 32
    // bits, and 1e300 is beyond the largest float, about 3.4e38. SQLite stores a NaN as NULL and
    // reads 9e999 as infinity.
    EXPECT_EQ(raw.Run(rows.c_str()), "");
  }

  const auto prefs = Open();
  EXPECT_EQ(prefs->GetInt("fine"), 3);
  for (const char* key : {"blob", "huge", "vast", "MouseSensitivity", "endless"}) {
    EXPECT_FALSE(prefs->HasKey(key)) << key;
    EXPECT_EQ(prefs->GetFloat(key), 0.0f) << key;
  }
  // Five rows are skipped but only three are reported: the NaN and the infinity carry matching
  // checksums, so they are dropped without a line.
  EXPECT_THAT(log_, ElementsAre(HasSubstr("'blob'"), HasSubstr("'huge'"), HasSubstr("'vast'")));
  EXPECT_THAT(KeptCopies(folder_.path()), IsEmpty());
}

TEST_F(SqlitePrefsTest, FileLockedByAnotherProcessIsLeftInPlace) {
  // A second connection in the same process is enough, because SQLite's locks hold between
  // connections too. Made without the store, the file keeps SQLite's default rollback journal,
  // where an exclusive transaction also shuts out readers; with a -wal it would not.
  RawDatabase other(file_);
  CreateTableBeforeChecksums(other, "('kept', 1)");
  EXPECT_EQ(other.Run("BEGIN EXCLUSIVE"), "");

  const auto prefs = Open();
  EXPECT_FALSE(prefs->OnDisk());
  prefs->SetInt("volume", 3);
  EXPECT_EQ(prefs->GetInt("volume"), 3);
  EXPECT_THAT(log_, ElementsAre(HasSubstr("database is locked")));
  EXPECT_THAT(KeptCopies(folder_.path()), IsEmpty());

  // Gives up the lock. The next store must then find the row, which shows that the busy file was
  // not taken for a broken one.
  EXPECT_EQ(other.Run("COMMIT"), "");
  EXPECT_EQ(Open()->GetInt("kept"), 1);
}

TEST_F(SqlitePrefsTest, FailedWriteIsLoggedAndTheValueHoldsInMemory) {
  const auto prefs = Open();
  prefs->SetInt("saved", 1);
  {
    RawDatabase other(file_);
    // Takes the single write lock and leaves readers alone, so the open store can still read but
    // its writes fail. The lock goes when this scope closes the connection.
    EXPECT_EQ(other.Run("BEGIN IMMEDIATE"), "");
    prefs->SetInt("unsaved", 2);
    prefs->SetInt("saved", 9);
    EXPECT_EQ(prefs->GetInt("unsaved"), 2);
    EXPECT_EQ(prefs->GetInt("saved"), 9);
    EXPECT_THAT(log_, ElementsAre(HasSubstr("could not save 'unsaved'"), HasSubstr("could not save 'saved'")));
  }
  log_.clear();
  // Writing works again, but only this value is saved: the two that failed are not written later
  // along with it.
  prefs->SetInt("later", 3);
  EXPECT_THAT(log_, IsEmpty());

  // The first store is still open, so this one reads what is on disk without taking over. It sees
  // 1 for "saved", not the 9 that stayed in memory.
  const auto reopened = Open();
  EXPECT_FALSE(reopened->HasKey("unsaved"));
  EXPECT_EQ(reopened->GetInt("saved"), 1);
  EXPECT_EQ(reopened->GetInt("later"), 3);
}

TEST_F(SqlitePrefsTest, FolderThatCannotBeMadeFallsBackToMemory) {
  // A regular file where a folder is needed makes creation fail even for root, so this test needs
  // no child process.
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
  // Differs from the 0 and 1 the child ends with after running the body, so the parent can tell a
  // skipped run from a passed or failed one.
  constexpr int kCannotDropRoot = 77;
  // Done while still root: after giving up its rights, the child could not create anything in a
  // folder that belongs to root.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
  }
  // The child works on a copy of memory. Log lines and failures recorded there never reach the
  // parent, so the body must do its own checks and the result travels in the exit status.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to go first, because a process that has given up root may no longer change it.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(kCannotDropRoot);
    body();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCannotDropRoot) GTEST_SKIP() << "cannot drop root here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child process reported failures above";
}

TEST_F(SqlitePrefsTest, AStoreThisUserMayNotWriteIsReadAndLeftAsItIs) {
  RunWithoutRoot(folder_.path(), [&] {
    struct Case {
      const char* name;
      fs::perms mode;
      bool readable;
    };
    // With no rights nothing can be read and "old" gives 0; with read rights it gives 1, taken
    // from the files as the killed game left them.
    for (const Case& c : {Case{"no rights", fs::perms::none, false}, Case{"read only", fs::perms::owner_read, true}}) {
      SCOPED_TRACE(c.name);
      TempFolder folder;
      const fs::path file = folder.path() / "prefs.db";
      {
        // A -wal as a killed game leaves it, holding the last write.
        const auto prefs = Open(file);
        prefs->SetInt("old", 1);
        CopyFiles(file, folder.path() / "killed");
      }
      CopyFiles(folder.path() / "killed", file);
      fs::permissions(file, c.mode);
      fs::permissions(file.string() + "-wal", c.mode);
      fs::permissions(file.string() + "-shm", c.mode);
      // Read from the copy, because in the first case the files themselves cannot be opened at
      // this point.
      const std::map<std::string, std::string> found = FilesOf(folder.path() / "killed");
      log_.clear();

      const auto prefs = Open(file);
      EXPECT_FALSE(prefs->OnDisk());
      EXPECT_EQ(prefs->GetInt("old"), c.readable ? 1 : 0);
      prefs->SetInt("new", 2);
      EXPECT_EQ(prefs->GetInt("new"), 2);
      EXPECT_THAT(prefs->notice(), HasSubstr("cannot be written"));
      EXPECT_THAT(log_, ElementsAre(AllOf(StartsWith("prefs: "), HasSubstr("until the game closes"))));
      EXPECT_THAT(KeptCopies(folder.path()), IsEmpty());
      // Gives back the right to read, without which the comparison below would see empty strings
      // in the first case.
      fs::permissions(file, fs::perms::owner_read);
      fs::permissions(file.string() + "-wal", fs::perms::owner_read);
      fs::permissions(file.string() + "-shm", fs::perms::owner_read);
      EXPECT_EQ(FilesOf(file), found) << "the files are left as they were";
      EXPECT_EQ(ModeOf(file), 0400u);
    }
  });
}

TEST_F(SqlitePrefsTest, ReadOnlyFolderFallsBackToMemoryAndTouchesNothing) {
  RunWithoutRoot(folder_.path(), [&] {
    const fs::path empty_folder = folder_.path() / "empty";
    const fs::path broken_folder = folder_.path() / "broken";
    const fs::path store_folder = folder_.path() / "store";
    fs::create_directory(empty_folder);
    fs::create_directory(broken_folder);
    WriteBytes(broken_folder / "prefs.db", "garbage");
    Open(store_folder / "prefs.db")->SetInt("kept", 4);
    // Files in the folders can still be opened and read, but nothing can be created, renamed or
    // removed there, which rules out a new store, a -wal or a kept copy.
    for (const fs::path& folder : {empty_folder, broken_folder, store_folder})
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

    for (const fs::path& folder : {empty_folder, broken_folder, store_folder}) {
      SCOPED_TRACE(folder.filename().string());
      log_.clear();
      const auto prefs = Open(folder / "prefs.db");
      EXPECT_FALSE(prefs->OnDisk());
      EXPECT_EQ(prefs->GetInt("kept"), folder == store_folder ? 4 : 0);
      prefs->SetInt("volume", 3);
      EXPECT_EQ(prefs->GetInt("volume"), 3);
      EXPECT_THAT(log_, ElementsAre(AllOf(StartsWith("prefs: "), HasSubstr("until the game closes"))));
      EXPECT_THAT(prefs->notice(), Not(IsEmpty()));
    }
    EXPECT_EQ(ReadBytes(broken_folder / "prefs.db"), "garbage");
    // Deleting a file needs write access to its folder, so cleaning up would fail without this.
    for (const fs::path& folder : {empty_folder, broken_folder, store_folder})
      fs::permissions(folder, fs::perms::owner_all);
  });
}

TEST_F(SqlitePrefsTest, LinksInTheFolderAreNeverFollowed) {
  const fs::path outside = folder_.path() / "outside";
  fs::create_directory(outside);
  Open(outside / "target.db")->SetInt("elsewhere", 1);
  // Mode 0640 is wider than the 0600 the store gives its own files. If a link were followed and
  // its target narrowed, the last check would show it.
  fs::permissions(outside / "target.db", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::map<std::string, std::string> target = FilesOf(outside / "target.db");
  for (const char* linked : {"", "-wal", "-shm", ".lock"}) {
    SCOPED_TRACE(std::string("linked ") + linked);
    TempFolder folder;
    const fs::path file = folder.path() / "prefs.db";
    if (std::string(linked).empty()) {
      fs::create_symlink(outside / "target.db", file);
    } else {
      // Makes a real store first, so the link is the only odd thing in the folder. Removing a -wal
      // or -shm that is already gone is no error.
      Open(file)->SetInt("here", 2);
      fs::remove(file.string() + linked);
      fs::create_symlink(outside / "target.db", file.string() + linked);
    }
    log_.clear();

    const auto prefs = Open(file);
    EXPECT_FALSE(prefs->OnDisk());
    prefs->SetInt("volume", 3);
    EXPECT_THAT(log_, ElementsAre(HasSubstr("symbolic link")));
    // Looks at the link itself, not its target: it must be neither replaced nor removed.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file.string() + linked)));
  }
  EXPECT_EQ(FilesOf(outside / "target.db"), target);
  EXPECT_EQ(ModeOf(outside / "target.db"), 0640u);
}

// Runs `body` in a child process that is stopped after `seconds` (a start that waits forever fails).
template <typename Body>
void RunWithin(unsigned seconds, Body body) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The alarm is set in the child, since a pending one is not inherited through fork. Its signal
  // ends the process by default, so a child that hangs does not count as having exited.
  if (child == 0) {
    ::alarm(seconds);
    body();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child did not finish within " << seconds << " s";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child process reported failures above";
}

TEST_F(SqlitePrefsTest, StoreFilesThatAreNotRegularFilesAreLeftAlone) {
  // The plus signs turn the lambdas into plain function pointers, which gives the tuples one
  // common type for the list.
  for (const auto& [name, suffix, make] :
       {std::tuple{"a named pipe at the store's place", "", +[](const fs::path& at) { ::mkfifo(at.c_str(), 0600); }},
        std::tuple{"a named pipe at its -wal", "-wal", +[](const fs::path& at) { ::mkfifo(at.c_str(), 0600); }},
        std::tuple{"a folder at its -shm", "-shm", +[](const fs::path& at) { fs::create_directory(at); }},
        std::tuple{"a named pipe at its lock", ".lock", +[](const fs::path& at) { ::mkfifo(at.c_str(), 0600); }}}) {
    SCOPED_TRACE(name);
    TempFolder folder;
    const fs::path file = folder.path() / "prefs.db";
    // An empty suffix puts the odd file where the store itself belongs, so no store is made before
    // it.
    if (*suffix != '\0') Open(file)->SetInt("here", 2);
    const fs::path odd = file.string() + suffix;
    fs::remove(odd);
    make(odd);
    const fs::file_type type = fs::symlink_status(odd).type();
    log_.clear();
    // Opening a named pipe can block until someone opens the other end, so a store that simply
    // opened it would wait forever. The limit turns that into a failure.
    RunWithin(10, [&] {
      const auto prefs = Open(file);
      EXPECT_FALSE(prefs->OnDisk());
      EXPECT_THAT(log_, ElementsAre(AllOf(StartsWith("prefs: "), HasSubstr(odd.string()), HasSubstr("left alone"))));
    });
    EXPECT_EQ(fs::symlink_status(odd).type(), type) << "left as it was";
  }
}

// A linked home or ~/.local/share is the player's own choice: only the store's own files are never links.
TEST_F(SqlitePrefsTest, AFolderReachedThroughALinkKeepsTheStore) {
  const fs::path real = folder_.path() / "real";
  fs::create_directories(real / "share");
  fs::create_symlink(real, folder_.path() / "home");
  fs::create_symlink(real / "share", folder_.path() / "data");
  // The third element is the same file by its real path, to show that the store landed behind the
  // link. In the second case the last folder does not exist yet and must be made through the link.
  for (const auto& [name, file, stored] :
       {std::tuple{"linked data folder", folder_.path() / "data" / "prefs.db", real / "share" / "prefs.db"},
        std::tuple{"linked folder above it", folder_.path() / "home" / "share" / "murkhalls" / "prefs.db",
                   real / "share" / "murkhalls" / "prefs.db"}}) {
    SCOPED_TRACE(name);
    log_.clear();
    {
      const auto prefs = Open(file);
      EXPECT_TRUE(prefs->OnDisk());
      prefs->SetInt("HS", 42);
    }
    EXPECT_EQ(Open(file)->GetInt("HS"), 42);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(stored)));
    EXPECT_THAT(log_, IsEmpty());
  }
}

std::string IndexKey(std::int32_t index) {
  std::string key = "k";  // appended, not `"k" + ...`, which trips GCC 12's -Wrestrict at -O3
  key += std::to_string(index);
  return key;
}

// The child writes k<i> = i and raises "count", then reports i on the pipe, until it is killed.
[[noreturn]] void WriteUntilKilled(const fs::path& file, std::int32_t first, int report) {
  SqlitePrefs prefs(file, nullptr);
  // The order matters: a number is reported only after its value and the counter have been
  // written, so each report the parent reads stands for two finished writes.
  for (std::int32_t i = first;; ++i) {
    prefs.SetInt(IndexKey(i), i);
    RaiseCounter(prefs, "count");
    // A failed report ends the child with an ordinary exit, which the parent tells apart from its
    // own kill.
    if (::write(report, &i, sizeof i) != sizeof i) ::_exit(1);
  }
}

// Reads until the end of the pipe, which comes only when every write end is closed. The parent
// must have closed its own, or this would wait forever.
std::vector<std::int32_t> ReadReports(int pipe) {
  std::vector<std::int32_t> reports;
  std::int32_t index = 0;
  // Reports are smaller than PIPE_BUF, so each arrives whole.
  while (::read(pipe, &index, sizeof index) == sizeof index) reports.push_back(index);
  return reports;
}

TEST_F(SqlitePrefsTest, EveryReportedWriteSurvivesKillNine) {
  constexpr int kRounds = 30;
  // A new seed each run moves the kills to other moments; the trace shows it when a check fails.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // From 0 to 40 ms, so a kill may hit the opening of the store, a write, or the time between two.
  std::uniform_int_distribution<int> delay_us(0, 40000);
  // Reports from all rounds so far, which is also the index the next child starts with. A value
  // written but not reported is simply written again.
  std::int32_t reported = 0;

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe_ends[0]);
      WriteUntilKilled(file_, reported, pipe_ends[1]);
    }
    ::close(pipe_ends[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
    // Reports stay in the pipe after the writer is dead, so they can be read once it has been
    // waited for.
    const std::vector<std::int32_t> reports = ReadReports(pipe_ends[0]);
    ::close(pipe_ends[0]);
    // A child starts at the total so far and counts up by one, so a gap would mean a lost report.
    for (std::size_t i = 0; i < reports.size(); ++i) ASSERT_EQ(reports[i], reported + static_cast<std::int32_t>(i));
    reported += static_cast<std::int32_t>(reports.size());

    // The restart: it finds every reported write, in a file that checks out whole.
    const auto prefs = Open();
    for (std::int32_t i = 0; i < reported; ++i) ASSERT_EQ(prefs->GetInt(IndexKey(i)), i) << ::testing::PrintToString(log_);
    // A child may be killed between raising the counter and reporting it.
    EXPECT_GE(prefs->GetInt("count"), reported);
    // Each round can leave one raise unreported. If the first child reports k0 to k4 and dies
    // after raising for k5, the count is 6 = 5 + 0 + 1; the next child writes k5 and raises again.
    EXPECT_LE(prefs->GetInt("count"), reported + round + 1);
    EXPECT_EQ(RawDatabase(file_).Run("PRAGMA integrity_check"), "ok");
  }
  // Without this, rounds in which no child got as far as a report would pass with nothing checked.
  EXPECT_GT(reported, 0) << "no child lived long enough to write";
  EXPECT_THAT(log_, IsEmpty());
  EXPECT_THAT(KeptCopies(folder_.path()), IsEmpty());
}

}  // namespace
}  // namespace murk
