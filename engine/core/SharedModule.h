#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

// What opens the one table of entry points a module hands over, so that a module built from other
// sources than the executable is known before any of its entries is called.
struct ModuleTableHeader {
  std::uint32_t version;  // the table's own number, raised whenever its entries change
  std::uint32_t size;     // the whole table's size in bytes
};

// The header a `Table` (a struct holding a ModuleTableHeader `header` first, then function pointers,
// and a `kVersion`) is handed over with.
template <class Table>
constexpr ModuleTableHeader HeaderOf() {
  return {Table::kVersion, static_cast<std::uint32_t>(sizeof(Table))};
}

// The exported constant that holds module `module`'s table: "murk_" + module + "_module".
std::string ModuleTableSymbol(const std::string& module);

// Whether the table `found` that module `module` handed over is the one `wanted`; when not, `problem`
// says how they differ (what the module was built with and what this program wants).
bool CheckModuleTable(const std::string& module, const ModuleTableHeader& found, const ModuleTableHeader& wanted,
                      std::string& problem);

// The address of `symbol` in the program's shared module `module` (a part built apart so that a
// process which never uses it never maps its libraries), found beside the running executable, else
// in the folder the program was built in. The module is loaded the first time it is asked for and
// stays to the end. Null, with `problem` saying why, when it cannot be had. Any thread.
void* FindInSharedModule(const std::string& module, const std::string& symbol, std::string& problem);

// `found` (a module's exported table) as a `Table` once its header is the one this program was built
// with; null, with `problem` saying why, for a stale module's.
template <class Table>
const Table* CheckedModuleTable(const void* found, const std::string& module, std::string& problem) {
  static_assert(std::is_standard_layout_v<Table> && offsetof(Table, header) == 0, "a table opens with its header");
  if (!found) return nullptr;
  const auto* header = static_cast<const ModuleTableHeader*>(found);
  if (!CheckModuleTable(module, *header, HeaderOf<Table>(), problem)) return nullptr;
  return reinterpret_cast<const Table*>(header);
}

// Module `module`'s table of entry points, checked; null, with `problem` saying why, when the module
// cannot be had or was built against another table.
template <class Table>
const Table* FindModuleTable(const std::string& module, std::string& problem) {
  return CheckedModuleTable<Table>(FindInSharedModule(module, ModuleTableSymbol(module), problem), module, problem);
}

}  // namespace engine
