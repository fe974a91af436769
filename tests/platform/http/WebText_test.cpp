/*
 * Checks the cleaning of downloaded text with a table of inputs and the exact text each must give:
 * valid UTF-8 stays, control characters other than newlines go, and invalid bytes are replaced.
 */
#include "platform/http/WebText.h"

#include <string>

#include <gtest/gtest.h>

namespace murk {
namespace {

struct Case {
  const char* what;
  std::string downloaded;
  std::string shown;
};

// U+FFFD in UTF-8.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(WebText, LabelsGetValidUtf8WithNoControlCharactersButNewlines) {
  // Each invalid byte gets its own mark: the cut-off E2 82 gives two, while C3 before "A" gives
  // one and keeps the "A". Some literals are split because a hex escape would otherwise take in
  // the "b" after it.
  const Case cases[] = {
      {"plain text and newlines stay", "key|Title\nline two", "key|Title\nline two"},
      {"letters of every length stay", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x91\x81", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x91\x81"},
      {"NUL bytes go", std::string("a\0b\0", 4) + "c", "abc"},
      {"carriage returns, tabs, escapes and DEL go", "a\r\n\tb\x1b[31m\x7f", "a\nb[31m"},
      {"C1 controls go", "a\xC2\x85\xC2\x9F" "b", "ab"},
      {"a stray continuation byte", "a\x80" "b", "a" + kReplacement + "b"},
      {"an overlong slash", "\xC0\xAF", kReplacement + kReplacement},
      {"an overlong three-byte form", "\xE0\x80\xAF", kReplacement + kReplacement + kReplacement},
      {"a surrogate half", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
      {"past U+10FFFF", "\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},
      {"a sequence cut off at the end", "ok\xE2\x82", "ok" + kReplacement + kReplacement},
      {"a lead byte followed by ASCII", "\xC3" "A", kReplacement + "A"},
  };
  for (const Case& each : cases) EXPECT_EQ(CleanWebText(each.downloaded), each.shown) << each.what;
}

}  // namespace
}  // namespace murk
