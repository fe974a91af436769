#include "support/LoopbackServer.h"

#include <stdexcept>

namespace murk::testing {

LoopbackServer::LoopbackServer(const Routes& routes) : server_(std::make_unique<httplib::Server>()), scheme_("http") {
  Start(routes);
}

LoopbackServer::LoopbackServer(const Routes& routes, const std::string& certificateFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str())), scheme_("https") {
  Start(routes);
}

void LoopbackServer::Start(const Routes& routes) {
  routes(*server_, *this);
  // One request a connection: no connection idles in keep-alive when the server is to stop.
  server_->set_keep_alive_max_count(1);
  // Threads enough for every request of a test at once, slow ones included, so none waits to be taken.
  server_->new_task_queue = [] { return new httplib::ThreadPool(48); };
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the loopback server cannot bind a port");
  // Bound and listening already: connections wait in the backlog until this thread takes them.
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    ended_ = true;
  });
  // A stop before the accept loop runs would be lost and leave it waiting for ever.
  while (!server_->is_running() && !ended_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  closing_ = true;
  server_->stop();
  thread_.join();
}

std::string LoopbackServer::Address(const std::string& path) const {
  return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

bool LoopbackServer::HoldOpen(std::chrono::milliseconds most) const {
  const auto until = std::chrono::steady_clock::now() + most;
  while (!closing_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return !closing_;
}

}  // namespace murk::testing
