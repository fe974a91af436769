#include "frontend/NewsText.h"

namespace murk {
namespace {

// A news file saved by an editor ends in a line end, which would become part of the link.
std::string WithoutLineEnds(std::string_view field) {
  constexpr std::string_view kLineEnds = "\r\n";
  const auto first = field.find_first_not_of(kLineEnds);
  if (first == std::string_view::npos) return {};
  return std::string(field.substr(first, field.find_last_not_of(kLineEnds) - first + 1));
}

}  // namespace

std::vector<std::string> SplitNewsFields(const std::string& body) {
  const std::string_view text(body);
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t bar = body.find('|'); bar != std::string::npos; bar = body.find('|', start)) {
    fields.push_back(WithoutLineEnds(text.substr(start, bar - start)));
    start = bar + 1;
  }
  fields.push_back(WithoutLineEnds(text.substr(start)));
  return fields;
}

}  // namespace murk
