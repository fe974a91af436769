#include "app/EmbeddedPortal.h"

#include "platform/sqlite/PrivateFiles.h"
#include "portal-server/core/PortalServer.h"
#include "portal-server/core/ServerOptions.h"

namespace murk {
namespace {

constexpr int kServerThreads = 4;  // one player, a few requests at a time

}  // namespace

struct EmbeddedPortal::Server {
  std::unique_ptr<portal::PortalServer> running;
  ~Server() { running->Stop(); }
};

std::unique_ptr<EmbeddedPortal> EmbeddedPortal::Start(const std::filesystem::path& dataDir, std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(dataDir, made);
  // Owner-only like the store: the accounts' password hashes live in it.
  const StoreFiles database(dataDir / "portal.db");
  if (!made && !std::filesystem::exists(database.main)) made = CreateStoreFile(database.main);
  if (!made) made = NarrowStoreFiles(database);
  if (made) {
    error = "cannot make " + database.main.string() + " private: " + made.message();
    return nullptr;
  }
  const portal::ServerSettings settings{.bind = "127.0.0.1",
                                        .port = 0,
                                        .database = "sqlite:" + (dataDir / "portal.db").string(),
                                        .newsDir = portal::BuiltNewsDir(),  // the game's own news
                                        .logFile = (dataDir / "portal.log").string(),
                                        .threads = kServerThreads,
                                        .logRequests = false,
                                        // The game's own portal plays a score's replay with the game itself.
                                        .verifier = {.executable = portal::GameBesideUs()},
                                        // The scores of runs before replays were kept stay the player's own.
                                        .acceptUnverified = true};
  std::unique_ptr<portal::PortalServer> server = portal::PortalServer::Start(settings, error);
  if (!server) return nullptr;
  std::string address = "http://127.0.0.1:" + std::to_string(server->Port());
  std::unique_ptr<Server, StopServer> owned(new Server{std::move(server)}, [](Server* gone) { delete gone; });
  return std::unique_ptr<EmbeddedPortal>(new EmbeddedPortal(std::move(owned), std::move(address)));
}

EmbeddedPortal::EmbeddedPortal(std::unique_ptr<Server, StopServer> server, std::string address)
    : server_(std::move(server)), address_(std::move(address)) {}

}  // namespace murk
