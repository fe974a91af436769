#include "frontend/LinkSettings.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace murk {
namespace {

// A settings file is a few lines; anything much bigger is not one.
constexpr std::uintmax_t kMostBytes = 64 * 1024;

bool IsWebAddress(const std::string& address) {
  for (const std::string_view scheme : {"https://", "http://"})
    if (address.size() > scheme.size() && address.compare(0, scheme.size(), scheme) == 0) return true;
  return false;
}

}  // namespace

LinkAddresses ReadLinkSettings(const std::filesystem::path& file, std::span<const std::string_view> wanted,
                               const std::function<void(std::string_view)>& log) {
  std::error_code problem;
  const std::uintmax_t size = std::filesystem::file_size(file, problem);
  std::ifstream lines(file);
  if (problem || !lines || size > kMostBytes) {
    log("menu: cannot read the link settings " + file.string() + "; the link controls are switched off");
    return {};
  }
  LinkAddresses links;
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string name, address, extra;
    if (!(words >> name) || name.front() == '#') continue;
    const std::string where = "menu: " + file.string() + " line " + std::to_string(number) + ": ";
    if (!(words >> address) || (words >> extra))
      log(where + "a link is NAME ADDRESS");
    else if (!IsWebAddress(address))
      log(where + "only http and https addresses are opened, not \"" + address + "\"");
    else
      links[name] = address;
  }
  for (const std::string_view name : wanted)
    if (!links.contains(name))
      log("menu: " + file.string() + " gives no address for the link " + std::string(name) + "; its control is off");
  return links;
}

}  // namespace murk
