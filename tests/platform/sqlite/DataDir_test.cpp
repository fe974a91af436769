/*
 * Checks which folder the game picks for its data under different values of XDG_DATA_HOME and
 * HOME. Each case sets both variables for one pass of the loop and puts them back before the next.
 */
#include "platform/sqlite/DataDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

namespace murk {
namespace {

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied into a string, because a later setenv or unsetenv may invalidate the pointer getenv
    // returned.
    if (const char* old = ::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnv() { Apply(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive this object; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultDataDir, FollowsXdgThenHomeThenTheWorkingFolder) {
  struct Case {
    std::optional<std::string> xdg_data_home;
    std::optional<std::string> home;
    std::string expected;
  };
  // An empty or relative XDG_DATA_HOME counts as unset, and an empty HOME does too.
  const std::vector<Case> cases = {
      {"/xdg/data", "/home/wanderer", "/xdg/data/murkhalls"},
      {std::nullopt, "/home/wanderer", "/home/wanderer/.local/share/murkhalls"},
      {"", "/home/wanderer", "/home/wanderer/.local/share/murkhalls"},
      {"relative/data", "/home/wanderer", "/home/wanderer/.local/share/murkhalls"},
      {std::nullopt, std::nullopt, "./murkhalls-data"},
      {"", "", "./murkhalls-data"},
  };
  for (const Case& test : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", test.xdg_data_home);
    ScopedEnv home("HOME", test.home);
    EXPECT_EQ(DefaultDataDir(), test.expected)
        << test.xdg_data_home.value_or("(unset)") << " / " << test.home.value_or("(unset)");
  }
}

}  // namespace
}  // namespace murk
