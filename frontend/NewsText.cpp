/*
 * Cuts a news body into its fields in one pass from left to right.
 */
#include "frontend/NewsText.h"

namespace murk {

std::vector<std::string> SplitNewsFields(const std::string& body) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // For "a||b" the bars at 1 and 2 give "a" and an empty field, and the rest, "b", is added after
  // the loop.
  for (std::size_t bar = body.find('|'); bar != std::string::npos; bar = body.find('|', start)) {
    fields.push_back(body.substr(start, bar - start));
    start = bar + 1;
  }
  fields.push_back(body.substr(start));
  return fields;
}

}  // namespace murk
