#include "engine/core/SharedModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

namespace engine {
namespace {

std::vector<std::filesystem::path> Places(const std::string& module) {
  const std::string file = MURK_MODULE_PREFIX + module + ".so";
  std::vector<std::filesystem::path> places;
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) places.push_back(executable.parent_path() / file);
  places.push_back(std::filesystem::path(MURK_MODULE_DIR) / file);
  return places;
}

// Null with `problem` naming each place tried and why it failed.
void* Load(const std::string& module, std::string& problem) {
  problem = "cannot load the " + module + " module:";
  for (const std::filesystem::path& place : Places(module)) {
    // Lazy: binding every function of the module's libraries (SDL, X11, the fonts...) at once would
    // hold up the window's first frame.
    if (void* handle = dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL)) return handle;
    const char* why = dlerror();
    problem += std::string(" ") + (why ? why : place.string() + ": not loaded") + ";";
  }
  problem.pop_back();
  return nullptr;
}

}  // namespace

std::string ModuleTableSymbol(const std::string& module) { return "murk_" + module + "_module"; }

bool CheckModuleTable(const std::string& module, const ModuleTableHeader& found, const ModuleTableHeader& wanted,
                      std::string& problem) {
  if (found.version == wanted.version && found.size == wanted.size) return true;
  problem = "the " + module + " module is stale (its table is version " + std::to_string(found.version) + ", " +
            std::to_string(found.size) + " bytes; this build wants version " + std::to_string(wanted.version) + ", " +
            std::to_string(wanted.size) + " bytes): rebuild it with the game";
  return false;
}

void* FindInSharedModule(const std::string& module, const std::string& symbol, std::string& problem) {
  static std::mutex mutex;
  static std::map<std::string, void*> loaded;  // never closed: what they made may live to the end
  std::lock_guard lock(mutex);
  void*& handle = loaded[module];
  if (!handle) handle = Load(module, problem);
  if (!handle) return nullptr;
  dlerror();
  void* found = dlsym(handle, symbol.c_str());
  if (!found) problem = "the " + module + " module has no " + symbol;
  return found;
}

}  // namespace engine
