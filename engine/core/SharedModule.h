#pragma once

#include <string>

namespace engine {

// The address of `symbol` in the program's shared module `module` (a part built apart so that a
// process which never uses it never maps its libraries), found beside the running executable, else
// in the folder the program was built in. The module is loaded the first time it is asked for and
// stays to the end. Null, with `problem` saying why, when it cannot be had. Any thread.
void* FindInSharedModule(const std::string& module, const std::string& symbol, std::string& problem);

// An entry a module offers: a constant there holding a pointer of type `Entry` (a function's address).
template <class Entry>
Entry FindModuleEntry(const std::string& module, const std::string& name, std::string& problem) {
  const void* found = FindInSharedModule(module, name, problem);
  return found ? *static_cast<const Entry*>(found) : nullptr;
}

}  // namespace engine
