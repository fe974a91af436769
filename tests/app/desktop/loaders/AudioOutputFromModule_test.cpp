#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/GameHarness.h"
#include "support/Processes.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The executable copied beside a stale sound module (built by the tests): sound is asked for, the
// module is refused with one line, and the game plays on silently.
TEST(AudioOutputFromModule, AStaleSoundModuleIsRefusedAndTheGamePlaysSilently) {
  const auto dir = murk::testing::FreshTempDir("stale-module");
  std::filesystem::copy_file(MURK_EXECUTABLE, dir / "murkhalls");
  std::filesystem::copy_file(MURK_STALE_SOUND_MODULE, dir / "murkhalls-sound.so");
  const std::string command = (dir / "murkhalls").string() + " --headless --data-dir " + (dir / "data").string() +
                              " --audio-file " + (dir / "out.wav").string() + " +\"frames 3\" +\"echo played\" +quit 2>&1";
  int exitCode = -1;
  const std::string output = murk::testing::CaptureOutput(command, exitCode);
  std::filesystem::remove_all(dir);

  EXPECT_EQ(exitCode, 0) << output;
  EXPECT_THAT(output, HasSubstr("audio: the sound module is stale (its table is version 0,"));
  EXPECT_THAT(output, HasSubstr("rebuild it with the game; the game plays silently\n"));
  EXPECT_THAT(output, HasSubstr("played\n"));
  EXPECT_THAT(output, Not(HasSubstr("log: audio: playing on")));
}

}  // namespace
