#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace murk {

// Where the news panel finds its news, and the three host names its failure text gives: the
// settings file settings/news.txt. Left empty, the news and its host are those of the portal the
// game talks to.
struct NewsSources {
  std::string text;      // OxaNewsLink
  std::string picture;   // imageLink
  std::string newsHost;
  std::string devlogHost = "example.com";
  std::string portalHost = "portal.example.com";
};

// The host the failure text names: `newsHost`, else the text address's host (empty: the portal's).
std::string NewsHostOf(const NewsSources& sources);

// Names: text, picture (http or https addresses), newsHost, devlogHost, portalHost. A missing file
// or setting keeps the default; a bad one too, each with a `news:` log line.
NewsSources ReadNewsSettings(const std::filesystem::path& file, const std::function<void(std::string_view)>& log);

}  // namespace murk
