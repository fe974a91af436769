#include "portal-server/core/ServerOptions.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <ranges>
#include <string_view>

#include "portal-server/core/ClientAddress.h"

namespace portal {

namespace {

bool ReadNumber(std::string_view text, int low, int high, int& number) {
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
  return failure == std::errc() && end == text.data() + text.size() && number >= low && number <= high;
}

// A comma-separated list of addresses, each added in its canonical form.
bool AddTrustedProxies(std::string_view list, std::vector<std::string>& proxies, std::string& error) {
  for (const auto part : std::views::split(list, ',')) {
    const std::string text(part.begin(), part.end());
    const std::string address = CanonicalAddress(text);
    if (address.empty()) {
      error = "bad value for --trusted-proxy: " + text + " is not an IP address";
      return false;
    }
    proxies.push_back(address);
  }
  return true;
}

}  // namespace

std::string GameBesideUs() {
  std::error_code error;
  const std::filesystem::path us = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "";
  for (const auto& folder : {us.parent_path(), us.parent_path().parent_path()}) {
    const auto game = folder / "murkhalls";
    if (access(game.c_str(), X_OK) == 0) return game.string();
  }
  return "";
}

std::string BuiltNewsDir() { return MURK_PORTAL_NEWS_DIR; }

std::optional<ServerSettings> ParseServerOptions(int argc, char** argv, std::string& error) {
  ServerSettings settings;
  settings.newsDir = BuiltNewsDir();
  settings.verifier.executable = GameBesideUs();
  const std::map<std::string_view, std::string*> texts = {
      {"--bind", &settings.bind},    {"--database", &settings.database}, {"--news-dir", &settings.newsDir},
      {"--cert", &settings.certFile}, {"--key", &settings.keyFile},       {"--log", &settings.logFile},
      {"--verifier", &settings.verifier.executable}};
  const std::map<std::string_view, std::pair<int*, int>> numbers = {
      {"--port", {&settings.port, 65535}},
      {"--threads", {&settings.threads, 1024}},
      {"--verify-workers", {&settings.verifyWorkers, 64}},
      {"--verify-seconds", {&settings.verifier.seconds, 600}},
      {"--verify-memory-mb", {&settings.verifier.memoryMegabytes, 65536}}};
  const std::map<std::string_view, bool*> flags = {{"--accept-unverified", &settings.acceptUnverified},
                                                   {"--verify-only", &settings.verifyOnly}};
  for (int at = 1; at < argc; ++at) {
    const std::string_view option = argv[at];
    if (const auto flag = flags.find(option); flag != flags.end()) {
      *flag->second = true;
      continue;
    }
    if (!texts.contains(option) && !numbers.contains(option) && option != "--trusted-proxy") {
      error = "unknown option " + std::string(option) + " (see docs/PORTAL.md)";
      return std::nullopt;
    }
    if (at + 1 >= argc) {
      error = "option " + std::string(option) + " wants a value (see docs/PORTAL.md)";
      return std::nullopt;
    }
    const std::string_view value = argv[++at];
    if (option == "--trusted-proxy") {
      if (!AddTrustedProxies(value, settings.trustedProxies, error)) return std::nullopt;
      continue;
    }
    if (const auto text = texts.find(option); text != texts.end()) {
      *text->second = value;
      continue;
    }
    const auto& [target, highest] = numbers.at(option);
    const bool zeroAllowed = option == "--port" || option == "--verify-workers" || option == "--verify-memory-mb";
    if (!ReadNumber(value, zeroAllowed ? 0 : 1, highest, *target)) {
      error = "bad value for " + std::string(option) + ": " + std::string(value);
      return std::nullopt;
    }
  }
  return settings;
}

}  // namespace portal
