// The request fuzz target's seeds replayed on every test run, so its promises hold in the normal build.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

TEST(RequestFuzzSeeds, EveryOneGetsAKnownAnswer) {
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(MURK_SOURCE_DIR "/tests/fuzz/corpus/portal")) {
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    const std::string input = content.str();
    // The target traps on a broken promise; returning is passing.
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()), 0);
    ++replayed;
  }
  EXPECT_GE(replayed, 10);
}

}  // namespace
