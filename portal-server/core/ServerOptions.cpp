/*
 * Builds the server's settings from the command line. Defaults are filled in first; then each
 * argument is looked up in tables that map an option to the variable it writes, while options that
 * need more than a plain store have branches of their own. The first bad argument ends the parsing
 * with nullopt and a reason in `error`. The two connection limits pass through local ints and
 * reach the settings only after the loop.
 */
#include "portal-server/core/ServerOptions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>

#include "portal-server/core/ClientAddress.h"
#include "portal-server/core/SplitText.h"

namespace portal {

namespace {

// The whole text must be a decimal number from `low` to `high`, both included: "80x", "+80" and an
// empty text fail, as does a value too big for int. `number` may already be overwritten when the
// range check fails, so it means nothing after false.
bool ReadNumber(std::string_view text, int low, int high, int& number) {
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
  return failure == std::errc() && end == text.data() + text.size() && number >= low && number <= high;
}

// A comma-separated list of addresses, each added in its canonical form.
bool AddTrustedProxies(std::string_view list, std::vector<std::string>& proxies, std::string& error) {
  for (const std::string_view part : SplitText(list, ',')) {
    const std::string text(part);
    const std::string address = CanonicalAddress(text);
    if (address.empty()) {
      error = "bad value for --trusted-proxy: " + text + " is not an IP address";
      return false;
    }
    // Addresses accepted before a bad one stay in the list; the caller then gives up the settings
    // as a whole.
    proxies.push_back(address);
  }
  return true;
}

// The first line of a file only its owner may read: a password kept out of the command line.
bool ReadPasswordFile(const std::string& file, std::string& password, std::string& error) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    error = "cannot read the password file " + file;
    return false;
  }
  // The mask covers all group and other bits: mode 0640 fails on its 040, while 0600 and 0400
  // pass.
  if ((status.st_mode & 077) != 0) {
    error = "the password file " + file + " must be readable by its owner only (chmod 600)";
    return false;
  }
  std::ifstream in(file);
  // Only the newline is dropped, so trailing spaces or a carriage return count as part of the
  // password.
  if (!std::getline(in, password) || password.empty()) {
    error = "the password file " + file + " has no password on its first line";
    return false;
  }
  return true;
}

}  // namespace

std::string GameBesideUs() {
  std::error_code error;
  const std::filesystem::path us = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "";
  // For /opt/portal/bin/server this tries /opt/portal/bin/murkhalls, then /opt/portal/murkhalls.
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
  // The tables point into `settings` and the locals, so a match writes straight to its target and
  // a repeated option keeps its last value.
  const std::map<std::string_view, std::string*> texts = {
      {"--bind", &settings.bind},    {"--database", &settings.database}, {"--news-dir", &settings.newsDir},
      {"--cert", &settings.certFile}, {"--key", &settings.keyFile},       {"--log", &settings.logFile},
      {"--verifier", &settings.verifier.executable}};
  int connections = static_cast<int>(settings.http.connections);
  int perAddress = static_cast<int>(settings.http.connectionsPerAddress);
  const std::map<std::string_view, std::pair<int*, int>> numbers = {
      {"--port", {&settings.port, 65535}},
      {"--threads", {&settings.threads, 1024}},
      {"--verify-workers", {&settings.verifyWorkers, 64}},
      {"--verify-seconds", {&settings.verifier.seconds, 600}},
      {"--verify-memory-mb", {&settings.verifier.memoryMegabytes, 65536}},
      {"--connections", {&connections, 1'000'000}},
      {"--connections-per-address", {&perAddress, 1'000'000}}};
  const std::map<std::string_view, bool*> flags = {{"--accept-unverified", &settings.acceptUnverified},
                                                   {"--verify-only", &settings.verifyOnly}};
  for (int at = 1; at < argc; ++at) {
    const std::string_view option = argv[at];
    if (const auto flag = flags.find(option); flag != flags.end()) {
      *flag->second = true;
      continue;
    }
    // Checked before a value is asked for, so a mistyped last option is reported as unknown, not
    // as wanting a value.
    if (!texts.contains(option) && !numbers.contains(option) && option != "--trusted-proxy" &&
        option != "--allow-origin" && option != "--database-password-file") {
      error = "unknown option " + std::string(option) + " (see docs/PORTAL.md)";
      return std::nullopt;
    }
    if (at + 1 >= argc) {
      error = "option " + std::string(option) + " wants a value (see docs/PORTAL.md)";
      return std::nullopt;
    }
    // Whatever follows is the value, even another option's name: "--cert --key" sets the
    // certificate file to "--key".
    const std::string_view value = argv[++at];
    if (option == "--trusted-proxy") {
      if (!AddTrustedProxies(value, settings.trustedProxies, error)) return std::nullopt;
      continue;
    }
    if (option == "--database-password-file") {
      if (!ReadPasswordFile(std::string(value), settings.databasePassword, error)) return std::nullopt;
      continue;
    }
    if (option == "--allow-origin") {
      settings.allowedOrigins.emplace_back(value);
      continue;
    }
    if (const auto text = texts.find(option); text != texts.end()) {
      *text->second = value;
      continue;
    }
    // The lookup cannot miss: options outside this table were turned away or handled above.
    const auto& [target, highest] = numbers.at(option);
    const bool zeroAllowed = option == "--port" || option == "--verify-workers" || option == "--verify-memory-mb";
    if (!ReadNumber(value, zeroAllowed ? 0 : 1, highest, *target)) {
      error = "bad value for " + std::string(option) + ": " + std::string(value);
      return std::nullopt;
    }
  }
  settings.http.connections = static_cast<std::size_t>(connections);
  settings.http.connectionsPerAddress = static_cast<std::size_t>(perAddress);
  return settings;
}

}  // namespace portal
