/*
 * Writes short settings texts into a temporary folder, reads each back as a headset profile, and
 * compares four optics values and the lines logged. The table rows share one test body; their
 * expected values mix what the text gives with the defaults for what it omits or gets wrong. A
 * last test reads the profile in the source tree and expects no log line.
 */
#include "platform/vr/HeadsetProfile.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TempFolder.h"

namespace murk {
namespace {

struct ProfileCase {
  const char* name;
  const char* file;  // null: no file
  // In metres, while the file gives millimetres: 60 in the text is expected as 0.06.
  float eyeDistance, barrelK1, lensFill, chromatic;
  const char* logged;  // a log line holding this, or none when null
};

class HeadsetProfileTest : public ::testing::TestWithParam<ProfileCase> {};

const engine::HeadsetOptics kDefaults;

TEST_P(HeadsetProfileTest, ReadsWhatIsGoodAndKeepsTheDefaultForTheRest) {
  const ProfileCase& c = GetParam();
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "headset.txt";
  // The temporary stream dies at the end of this statement, which flushes and closes the file
  // before it is read.
  if (c.file) std::ofstream(file) << c.file;
  std::vector<std::string> lines;
  const HeadsetProfile profile = ReadHeadsetProfile(file, [&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_FLOAT_EQ(profile.optics.eyeDistance, c.eyeDistance);
  EXPECT_FLOAT_EQ(profile.optics.barrelK1, c.barrelK1);
  EXPECT_FLOAT_EQ(profile.optics.lensFill, c.lensFill);
  EXPECT_FLOAT_EQ(profile.optics.chromatic, c.chromatic);
  if (!c.logged) {
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
    return;
  }
  ASSERT_EQ(lines.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(lines[0].rfind("vr: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, HeadsetProfileTest,
    ::testing::Values(
        ProfileCase{"Given", "eyeDistanceMm 60\nbarrelK1 0.3\nlensFill 0.8\nchromatic 0.02\n", 0.06f, 0.3f, 0.8f, 0.02f, nullptr},
        ProfileCase{"Missing", nullptr, kDefaults.eyeDistance, kDefaults.barrelK1, kDefaults.lensFill,
                    kDefaults.chromatic, "cannot read the headset profile"},
        ProfileCase{"OutOfRange", "eyeDistanceMm 300\nbarrelK1 0.3\n", kDefaults.eyeDistance, 0.3f, kDefaults.lensFill,
                    kDefaults.chromatic, "eyeDistanceMm must be a number from 40 to 90, not \"300\""},
        ProfileCase{"NotANumber", "lensFill wide\n", kDefaults.eyeDistance, kDefaults.barrelK1, kDefaults.lensFill,
                    kDefaults.chromatic, "lensFill must be a number"},
        ProfileCase{"NoValue", "chromatic\nbarrelK1 0.1\n", kDefaults.eyeDistance, 0.1f, kDefaults.lensFill,
                    kDefaults.chromatic, "a setting is NAME VALUE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeadsetProfileFileTest, TheShippedProfileReadsCleanly) {
  std::vector<std::string> lines;
  ReadHeadsetProfile(std::filesystem::path(MURK_SOURCE_DIR) / "settings" / "headset.txt",
                     [&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
}  // namespace murk
