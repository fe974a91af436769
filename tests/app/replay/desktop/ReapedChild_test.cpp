#include "app/replay/desktop/ReapedChild.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

namespace murk::testing {
namespace {

// Whether `pid` is still a child of this process, running or a zombie waiting to be reaped (the
// parent's id is the fourth field of /proc/PID/stat; a reaped id is gone, or another's).
bool StillOurs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  std::istringstream fields(line.substr(line.rfind(')') + 1));
  char state = 0;
  pid_t parent = 0;
  fields >> state >> parent;
  return parent == getpid();
}

TEST(ReapedChild, AChildThatEndsLeavesNoZombie) {
  std::string problem;
  const std::optional<pid_t> child = StartReapedChild("/bin/true", {"true", "--replay", "x.mrpl"}, problem);
  ASSERT_TRUE(child) << problem;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (StillOurs(*child) && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
  EXPECT_FALSE(StillOurs(*child)) << "the watch's process is left a zombie";
}

TEST(ReapedChild, AProgramThatCannotStartSaysWhy) {
  std::string problem;
  EXPECT_FALSE(StartReapedChild("/nonexistent/murkhalls", {"murkhalls"}, problem));
  EXPECT_EQ(problem, "No such file or directory");
}

}  // namespace
}  // namespace murk::testing
