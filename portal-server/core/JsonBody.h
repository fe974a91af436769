#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace portal {

// A request body that must be one JSON object with only the named fields. Every read checks the
// field's type and bounds; a fault throws ApiError 400 with a one-line reason.
class JsonBody {
 public:
  JsonBody(std::string_view body, std::initializer_list<std::string_view> allowed);

  std::string Text(std::string_view field, std::size_t minBytes, std::size_t maxBytes) const;
  std::optional<std::string> OptionalText(std::string_view field, std::size_t maxBytes) const;
  std::int32_t Int32(std::string_view field) const;
  bool Has(std::string_view field) const { return object_.contains(field); }

 private:
  const nlohmann::json& Field(std::string_view field) const;

  nlohmann::json object_;
};

// No control characters (C0, DEL, C1); the text is UTF-8 already.
bool IsPlainText(std::string_view text);
// 3 to 20 ASCII letters, digits, '_' or '-'.
bool IsValidName(std::string_view name);
// The name as compared for uniqueness: ASCII lower case.
std::string NameKey(std::string_view name);

}  // namespace portal
