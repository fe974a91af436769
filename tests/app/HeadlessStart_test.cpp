// The headless game maps none of the window's, the sound's or the network's libraries: those sit in
// modules of their own, loaded only when a window, sound or the network is wanted.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/GameHarness.h"

namespace {

// The game's mapped files, read while it waits for its next console line after a frame.
std::string MapsOfAHeadlessGameAfterAFrame(const std::filesystem::path& data) {
  int input[2], output[2];
  if (pipe(input) != 0 || pipe(output) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    close(input[1]);
    close(output[0]);
    execl(MURK_EXECUTABLE, MURK_EXECUTABLE, "--headless", "--data-dir", data.c_str(), nullptr);
    _exit(127);
  }
  close(input[0]);
  close(output[1]);
  const std::string lines = "frames 1\nprefs get Nothing\n";
  const bool sent = write(input[1], lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
  char answer = 0;
  while (sent && read(output[0], &answer, 1) == 1 && answer != '\n') {
  }
  std::stringstream maps;
  maps << std::ifstream("/proc/" + std::to_string(child) + "/maps").rdbuf();
  close(input[1]);  // the end of its console input: it quits
  close(output[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return maps.str();
}

TEST(HeadlessStartTest, MapsNoWindowSoundOrNetworkLibrary) {
  const auto dir = murk::testing::FreshTempDir("maps");
  const std::string maps = MapsOfAHeadlessGameAfterAFrame(dir);
  std::filesystem::remove_all(dir);
  // What it does use, so an unreadable map cannot pass.
  ASSERT_THAT(maps, ::testing::HasSubstr("libsqlite3"));
  for (const char* library : {"libSDL2", "libepoxy", "libGL", "libX11", "libfreetype", "libopenal", "libasound",
                              "libcurl", "libssl", "libpq", "libsodium", "murkhalls-"}) {
    EXPECT_THAT(maps, ::testing::Not(::testing::HasSubstr(library)));
  }
}

}  // namespace
