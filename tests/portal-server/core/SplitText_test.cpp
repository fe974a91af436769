/*
 * Checks by a table of texts that n separators give n + 1 pieces, so "a,,b," gives four, two of
 * them empty, while an empty text gives none.
 */
#include "portal-server/core/SplitText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace portal {
namespace {

TEST(SplitText, KeepsEveryPieceInOrderEmptyOnesToo) {
  struct Case {
    std::string text;
    std::vector<std::string_view> pieces;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a,b", {"a", "b"}},
      {"a,,b,", {"a", "", "b", ""}},
      {",", {"", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitText(c.text, ','), c.pieces) << '"' << c.text << '"';
}

}  // namespace
}  // namespace portal
