#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace portal {

using SqlValue = std::variant<std::int64_t, std::string>;
using SqlRow = std::vector<SqlValue>;

// One database connection. Statements are written once for both databases: parameters $1, $2, ...
// in order of first use; each statement is prepared on first use and kept. Errors throw StorageUnavailable.
class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  virtual void Execute(const std::string& script) = 0;
  // The rows the statement gives; a database that sends every value as text gives texts.
  virtual std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& parameters) = 0;
};

std::int64_t AsInt(const SqlValue& value);
std::string AsText(const SqlValue& value);

}  // namespace portal
