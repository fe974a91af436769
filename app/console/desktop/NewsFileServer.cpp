/*
 * Serves a folder over HTTP on the loopback address from a background thread until the returned
 * object is destroyed. Start binds the port before the thread begins, so the port is known, and
 * returns once the server runs or has ended.
 */
#include "app/console/NewsFileServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace murk {

namespace {

struct Running {
  httplib::Server server;
  int port = 0;
  std::atomic<bool> ended{false};
  std::thread thread;
};

class ServingFolder : public NewsFileServer {
 public:
  explicit ServingFolder(std::unique_ptr<Running> running) : running_(std::move(running)) {}
  ~ServingFolder() override {
    // Stopping makes the listen call return, so the join can finish; both must come before the
    // server and thread are destroyed.
    running_->server.stop();
    running_->thread.join();
  }
  std::string Address(const std::string& file) const override {
    return "http://127.0.0.1:" + std::to_string(running_->port) + "/" + file;
  }

 private:
  std::unique_ptr<Running> running_;
};

}  // namespace

std::unique_ptr<NewsFileServer> NewsFileServer::Start(const std::filesystem::path& folder, std::string& problem) {
  auto running = std::make_unique<Running>();
  if (!std::filesystem::is_directory(folder) || !running->server.set_mount_point("/", folder.string())) {
    problem = "no folder " + folder.string();
    return nullptr;
  }
  running->server.set_keep_alive_max_count(1);
  running->port = running->server.bind_to_any_port("127.0.0.1");
  if (running->port <= 0) {
    problem = "no free port on 127.0.0.1";
    return nullptr;
  }
  // The thread refers to the heap object, which stays put when its unique_ptr is moved below.
  Running& serving = *running;
  running->thread = std::thread([&serving] {
    serving.server.listen_after_bind();
    // Ends the wait below if listening fails at once.
    serving.ended = true;
  });
  // A stop before the accept loop runs would be lost.
  while (!serving.server.is_running() && !serving.ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return std::make_unique<ServingFolder>(std::move(running));
}

}  // namespace murk
