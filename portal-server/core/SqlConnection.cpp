/*
 * Reads a `SqlValue` as a number or as text, whichever way the database sent it.
 */
#include "portal-server/core/SqlConnection.h"

#include <charconv>

#include "portal-server/core/Storage.h"

namespace portal {

std::int64_t AsInt(const SqlValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
  const std::string& text = std::get<std::string>(value);
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be a number: "42" gives 42, while "42x", "" and a number beyond 64 bits
  // throw.
  if (error != std::errc() || end != text.data() + text.size()) throw StorageUnavailable("database gave a bad number");
  return number;
}

std::string AsText(const SqlValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  return std::get<std::string>(value);
}

}  // namespace portal
