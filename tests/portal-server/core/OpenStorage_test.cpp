// A store that cannot be opened says which file and why, in one line.
#include "portal-server/core/OpenStorage.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace portal {
namespace {

// Turns the outcome into text to compare: the message of the failure, or "opened" if there was
// none. A storage that does open is dropped at once, and an exception of another type passes
// through and fails the test.
std::string WhyNot(const std::string& database) {
  try {
    OpenStorage(database, 1);
  } catch (const StorageUnavailable& failure) {
    return failure.what();
  }
  return "opened";
}

TEST(OpenStorage, AStoreThatCannotBeOpenedNamesItsFileAndTheCause) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const auto folder = std::filesystem::temp_directory_path() / ("murk-portal-open-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "a-folder");
  const std::string missing = (folder / "no-such-folder" / "portal.db").string();
  EXPECT_EQ(WhyNot("sqlite:" + missing),
            "sqlite: cannot open " + missing + ": its folder " + (folder / "no-such-folder").string() + " does not exist");
  const std::string aFolder = (folder / "a-folder").string();
  EXPECT_EQ(WhyNot("sqlite:" + aFolder), "sqlite: cannot open " + aFolder + ": it is a folder");

  const std::string readOnly = (folder / "read-only.db").string();
  // The file must exist, though empty, before its write permission is taken away. Otherwise the
  // case would be about a missing file.
  std::ofstream(readOnly).close();
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
  if (geteuid() != 0) {
    EXPECT_EQ(WhyNot("sqlite:" + readOnly), "sqlite: cannot write " + readOnly + ": Permission denied");
  } else {
    std::cout << "[ note ] as root every file is writable: the read-only case is checked as another user only\n";
  }
  // Deleting a file needs write permission on its folder, not on the file, so the read-only one
  // goes too.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace portal
