#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

using Kept = std::map<fs::path, fs::file_time_type>;

// The clip files in the data folder's cache after a short headless run writing its sound to a file.
Kept RunAndListKept(const fs::path& dir) {
  const std::string command = std::string(MURK_EXECUTABLE) + " --headless --data-dir " + (dir / "data").string() +
                              " --audio-file " + (dir / "out.wav").string() + " +\"frames 3\" +quit > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  Kept kept;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir / "data" / "cache" / "sounds", error))
    if (entry.path().extension() == ".clip") kept[entry.path().filename()] = entry.last_write_time();
  return kept;
}

TEST(GameClipCache, ClipsMadeByOneStartAreReadNotRemadeByTheNext) {
  const fs::path dir = murk::testing::FreshTempDir("clip-cache");
  // Even a start this short finishes the clip it is making, and keeps it.
  const Kept first = RunAndListKept(dir);
  const Kept second = RunAndListKept(dir);
  fs::remove_all(dir);
  ASSERT_FALSE(first.empty());
  // A clip the second start did not trust would have been written anew.
  for (const auto& [file, written] : first) {
    ASSERT_TRUE(second.contains(file)) << file;
    EXPECT_EQ(second.at(file), written) << file;
  }
}

}  // namespace
