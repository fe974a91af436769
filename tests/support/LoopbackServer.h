#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

namespace murk::testing {

// An HTTP (or, given a certificate, HTTPS) server on 127.0.0.1 at a free port, serving the routes
// the test sets up, on a thread of its own until the server goes out of scope. Handlers that hold
// a connection open (trickles, silence) must end once closing() is set, which the destructor does
// first, so every request loop is bounded.
class LoopbackServer {
 public:
  using Routes = std::function<void(httplib::Server&, const LoopbackServer&)>;

  explicit LoopbackServer(const Routes& routes);
  LoopbackServer(const Routes& routes, const std::string& certificateFile, const std::string& keyFile);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:PORT" + path (or https with a certificate).
  std::string Address(const std::string& path) const;
  int port() const { return port_; }
  bool closing() const { return closing_; }
  // Waits up to `most` while the server is open; false once it is closing.
  bool HoldOpen(std::chrono::milliseconds most) const;

 private:
  void Start(const Routes& routes);

  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  int port_ = 0;
  std::atomic<bool> closing_{false};
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

}  // namespace murk::testing
