/*
 * Lays the values of a settings file over the defaults of NewsSources, and works out the host that
 * the failure text names. An unreadable file or a refused address is logged, and the value before
 * it stands.
 */
#include "frontend/NewsSettings.h"

#include "frontend/LinkSettings.h"
#include "platform/SettingsFile.h"

namespace murk {

std::string NewsHostOf(const NewsSources& sources) {
  if (!sources.newsHost.empty() || sources.text.empty()) return sources.newsHost;
  const std::string_view address(sources.text);
  const std::size_t start = address.find("://") == std::string_view::npos ? 0 : address.find("://") + 3;
  const std::string_view rest = address.substr(start);
  if (rest.empty()) return {};
  // A bracketed IPv6 host keeps its brackets and loses port and path. With no closing bracket,
  // npos + 1 wraps to 0 and the host comes out empty. With no colon or slash, the whole rest is
  // the host.
  const std::size_t end = rest.front() == '[' ? rest.find(']') + 1 : rest.find_first_of(":/");
  return std::string(rest.substr(0, end));
}

NewsSources ReadNewsSettings(const std::filesystem::path& file, const std::function<void(std::string_view)>& log) {
  NewsSources sources;
  const std::optional<NamedSettings> settings = ReadSettingsFile(file, "news", log);
  if (!settings) {
    log("news: cannot read the news settings " + file.string() + "; the news comes from the portal");
    return sources;
  }
  const auto take = [&](std::string_view name, std::string& value, bool address) {
    const auto found = settings->find(name);
    if (found == settings->end()) return;
    if (address && !IsWebAddress(found->second))
      log("news: " + file.string() + ": " + std::string(name) + " must be an http or https address, not \"" +
          found->second + "\"; it stays " + value);
    else
      value = found->second;
  };
  take("text", sources.text, true);
  take("picture", sources.picture, true);
  take("newsHost", sources.newsHost, false);
  take("devlogHost", sources.devlogHost, false);
  take("portalHost", sources.portalHost, false);
  return sources;
}

}  // namespace murk
