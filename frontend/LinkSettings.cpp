/*
 * Filters the file's name and address pairs down to web addresses, then checks the wanted names
 * against what was kept, so a name whose address was refused counts as not given.
 */
#include "frontend/LinkSettings.h"

#include "platform/SettingsFile.h"

namespace murk {

bool IsWebAddress(std::string_view address) {
  for (const std::string_view scheme : {"https://", "http://"})
    if (address.size() > scheme.size() && address.substr(0, scheme.size()) == scheme) return true;
  return false;
}

LinkAddresses ReadLinkSettings(const std::filesystem::path& file, std::span<const std::string_view> wanted,
                               const std::function<void(std::string_view)>& log) {
  const std::optional<NamedSettings> settings = ReadSettingsFile(file, "menu", log);
  if (!settings) {
    log("menu: cannot read the link settings " + file.string() + "; the link controls are switched off");
    return {};
  }
  LinkAddresses links;
  for (const auto& [name, address] : *settings) {
    if (IsWebAddress(address))
      links[name] = address;
    else
      log("menu: " + file.string() + ": only http and https addresses are opened, not \"" + address + "\"");
  }
  for (const std::string_view name : wanted)
    if (!links.contains(name))
      log("menu: " + file.string() + " gives no address for the link " + std::string(name) + "; its control is off");
  return links;
}

}  // namespace murk
