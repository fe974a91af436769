#include "platform/portal/http/ReplayText.h"

#include <gtest/gtest.h>

namespace murk {
namespace {

// RFC 4648's own vectors, and bytes above 127, which a signed char would spoil.
TEST(ReplayText, IsStandardBase64WithPadding) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},           {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00\x80", 4), "//4AgA=="},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(ReplayText(bytes), text) << text;
}

}  // namespace
}  // namespace murk
