#include "app/console/NewsFileServer.h"

namespace murk {

// A page cannot listen for connections: `news serve` has no server to start in the browser, and
// none is ever made.
std::unique_ptr<NewsFileServer> NewsFileServer::Start(const std::filesystem::path&, std::string& problem) {
  problem = "the web build cannot serve files; point the news at a server with `news from TEXT PICTURE`";
  return nullptr;
}

}  // namespace murk
