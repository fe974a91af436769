/*
 * Parses the body once, in the constructor, and keeps the resulting object for typed reads
 * afterwards. The constructor settles the shape of the whole body, so a reader has only its own
 * field left to check. Readers go through Field to find a value, then test type before range, and
 * a failed test leaves by exception, so a returned value has passed them all. The free functions
 * at the end hold the character rules for text and names.
 */
#include "portal-server/core/JsonBody.h"

#include <algorithm>
#include <limits>
#include <set>

#include "portal-server/core/ApiTypes.h"

namespace portal {

namespace {

[[noreturn]] void Refuse(const std::string& reason) { throw ApiError(400, reason); }

// A field name from the request as the reason quotes it: only a plain one is echoed, so a reason
// stays one line of readable text whatever was sent.
std::string Quoted(const std::string& field) {
  // An empty name, one over 32 bytes or one with a line break in it gets the fixed phrase instead.
  const bool plain = !field.empty() && field.size() <= 32 && std::all_of(field.begin(), field.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  return plain ? "'" + field + "'" : "(a name not shown)";
}

}  // namespace

JsonBody::JsonBody(std::string_view body, std::initializer_list<std::string_view> allowed) {
  // A field given twice would be read as its last copy: refused instead, as the sender's meaning is unclear.
  std::set<std::string> seen;
  std::string twice;
  const auto noteKeys = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    // Depth 1 is a key of the outermost object; keys of nested objects come deeper and are not
    // compared. A failed insert means the key was seen before.
    if (depth == 1 && event == nlohmann::json::parse_event_t::key && !seen.insert(parsed.get<std::string>()).second)
      twice = parsed.get<std::string>();
    // True keeps the parsed item; false would drop it from the result.
    return true;
  };
  // Invalid UTF-8 in a string, bad escapes and trailing bytes all fail the parse.
  object_ = nlohmann::json::parse(body.begin(), body.end(), noteKeys, false);
  // The false passed to parse turns its exceptions off, so a failed parse shows up as a discarded
  // value. Testing that first keeps bad syntax from being reported as a wrong type.
  if (object_.is_discarded()) Refuse("body is not valid JSON in UTF-8");
  if (!object_.is_object()) Refuse("body must be a JSON object");
  if (!twice.empty()) Refuse("field " + Quoted(twice) + " is given twice");
  for (const auto& [key, value] : object_.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) Refuse("unknown field " + Quoted(key));
  }
}

const nlohmann::json& JsonBody::Field(std::string_view field) const {
  const auto found = object_.find(field);
  // A field set to null counts as present here; the type check of the reader then refuses it.
  if (found == object_.end()) Refuse("field '" + std::string(field) + "' is missing");
  return *found;
}

std::string JsonBody::Text(std::string_view field, std::size_t minBytes, std::size_t maxBytes) const {
  const nlohmann::json& value = Field(field);
  const std::string name(field);
  if (!value.is_string()) Refuse("field '" + name + "' must be a string");
  const auto& text = value.get_ref<const std::string&>();
  // Both limits are inclusive and count bytes, not characters: "é" takes 2.
  if (text.size() < minBytes || text.size() > maxBytes)
    Refuse("field '" + name + "' must be " + std::to_string(minBytes) + " to " + std::to_string(maxBytes) + " bytes");
  if (!IsPlainText(text)) Refuse("field '" + name + "' has control characters");
  return text;
}

// Only an absent field gives nullopt. An empty string is returned as such, and null is refused by
// Text.
std::optional<std::string> JsonBody::OptionalText(std::string_view field, std::size_t maxBytes) const {
  if (!Has(field)) return std::nullopt;
  return Text(field, 0, maxBytes);
}

std::int32_t JsonBody::Int32(std::string_view field) const {
  const nlohmann::json& value = Field(field);
  const std::string name(field);
  if (!value.is_number_integer()) Refuse("field '" + name + "' must be an integer");
  constexpr auto kLow = std::numeric_limits<std::int32_t>::min();
  constexpr auto kHigh = std::numeric_limits<std::int32_t>::max();
  // The parser keeps non-negative integers as unsigned, so they are compared as unsigned:
  // 18446744073709551615 read as signed would become -1 and seem to fit. 2147483648 is refused,
  // -2147483648 is accepted, and 3.0 has already failed as a non-integer.
  const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kHigh)
                                               : value.get<std::int64_t>() >= kLow && value.get<std::int64_t>() <= kHigh;
  if (!fits) Refuse("field '" + name + "' is not a 32-bit integer");
  return static_cast<std::int32_t>(value.get<std::int64_t>());
}

bool IsPlainText(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would fall below 0x20
    // without this cast.
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7f) return false;
    // U+0080 to U+009F are C1 controls: 0xC2 then 0x80 to 0x9F.
    if (byte == 0xc2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0xa0) return false;
  }
  return true;
}

bool IsValidName(std::string_view name) {
  return name.size() >= 3 && name.size() <= 20 && std::all_of(name.begin(), name.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
         });
}

std::string NameKey(std::string_view name) {
  std::string key(name);
  // Bytes outside A to Z pass unchanged, so the length stays the same: "Ann_7" and "ANN_7" both
  // give "ann_7".
  std::transform(key.begin(), key.end(), key.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return key;
}

}  // namespace portal
