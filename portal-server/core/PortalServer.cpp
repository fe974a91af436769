#include "portal-server/core/PortalServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "portal-server/core/ClientAddress.h"
#include "portal-server/core/Log.h"
#include "portal-server/core/OpenStorage.h"
#include "portal-server/core/PortalApi.h"
#include "portal-server/core/Replies.h"

namespace portal {

namespace {

// A kept-alive connection holds one of the request threads while it is idle: keep that short.
constexpr time_t kKeepAliveSeconds = 1;

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

ApiRequest FromHttp(const httplib::Request& http, const std::vector<std::string>& trustedProxies) {
  std::vector<std::string> forwardedFor;
  for (std::size_t at = 0; at < http.get_header_value_count("X-Forwarded-For"); ++at)
    forwardedFor.push_back(http.get_header_value("X-Forwarded-For", at));
  ApiRequest request{.method = http.method, .path = http.path, .body = http.body,
                     .remoteAddress = ClientAddress(http.remote_addr, forwardedFor, trustedProxies)};
  for (const auto& [key, value] : http.params) request.query.emplace_back(key, value);
  if (http.has_header("Authorization")) request.authorization = http.get_header_value("Authorization");
  request.contentType = http.get_header_value("Content-Type");
  return request;
}

// The answer httplib gives on its own (a body over the cap, a request it cannot read) in the API's form.
std::string ReasonFor(int status) {
  switch (status) {
    case 413: return "body too large";
    case 404: return "no such path";
    case 405: return "method not allowed";
    default: return status < 500 ? "malformed request" : "internal error";
  }
}

class HttpPortalServer : public PortalServer {
 public:
  HttpPortalServer(const ServerSettings& settings, std::unique_ptr<Storage> storage, std::unique_ptr<httplib::Server> http)
      : storage_(std::move(storage)),
        api_(*storage_,
             PortalApi::Settings{.newsDir = settings.newsDir, .hashing = settings.hashing, .limits = settings.limits, .log = [this](const std::string& line) { log_.Line(line); },
                                 .verifier = settings.verifier, .verifyWorkers = settings.verifyWorkers,
                                 .acceptUnverified = settings.acceptUnverified},
             SecondsNow),
        http_(std::move(http)),
        logRequests_(settings.logRequests),
        trustedProxies_(settings.trustedProxies) {}

  ~HttpPortalServer() override { Stop(); }

  bool Listen(const ServerSettings& settings, std::string& error) {
    if (!log_.Open(settings.logFile)) {
      error = "cannot open log file " + settings.logFile;
      return false;
    }
    const int threads = settings.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    http_->set_payload_max_length(PortalApi::kLargestBody);
    const httplib::Server::HandlerWithResponse fillError = [](const httplib::Request&, httplib::Response& response) {
      if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
      const ApiResponse reply = ErrorReply(response.status, ReasonFor(response.status));
      response.set_content(reply.body, reply.contentType);
      return httplib::Server::HandlerResponse::Handled;
    };
    http_->set_error_handler(fillError);
    const auto serve = [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); };
    http_->Get(".*", serve).Post(".*", serve).Put(".*", serve).Delete(".*", serve).Patch(".*", serve);
    http_->set_keep_alive_timeout(kKeepAliveSeconds);
    http_->set_socket_options([this](socket_t socket) {
      httplib::default_socket_options(socket);
      listening_ = socket;
    });
    port_ = settings.port == 0 ? http_->bind_to_any_port(settings.bind) : settings.port;
    if (port_ <= 0 || (settings.port != 0 && !http_->bind_to_port(settings.bind, settings.port))) {
      error = "cannot listen on " + settings.bind + ":" + std::to_string(settings.port);
      return false;
    }
    // The library listens with a backlog of 5: a burst of players connecting at once would wait
    // for the kernel's connection retries (a second or more). Listening again widens the queue.
    ::listen(listening_, SOMAXCONN);
    listener_ = std::thread([this] { http_->listen_after_bind(); });
    for (int waited = 0; !http_->is_running() && waited < 5000; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    log_.Line("portal: listening on " + settings.bind + ":" + std::to_string(port_) +
              (settings.certFile.empty() ? " (HTTP)" : " (HTTPS)"));
    return true;
  }

  int Port() const override { return port_; }

  void Stop() override {
    if (!listener_.joinable()) return;
    Drain();
    http_->stop();
    listener_.join();
    log_.Line("portal: stopped");
  }

 private:
  // The library's stop drops the connections it has taken but not started on: first let every
  // request that came in be answered, until none has started or ended for a moment (10 s at most).
  void Drain() {
    using namespace std::chrono_literals;
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < giveUp) {
      const bool quiet = active_ == 0 && std::chrono::steady_clock::now() - lastActivity_.load() > 100ms;
      if (quiet) return;
      std::this_thread::sleep_for(5ms);
    }
  }

  void Serve(const httplib::Request& http, httplib::Response& response) {
    const auto started = std::chrono::steady_clock::now();
    ++active_;
    lastActivity_ = started;
    const ApiResponse reply = api_.Handle(FromHttp(http, trustedProxies_));
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    if (!reply.body.empty()) response.set_content(reply.body, reply.contentType);
    const auto ended = std::chrono::steady_clock::now();
    lastActivity_ = ended;
    --active_;
    const double ms = std::chrono::duration<double, std::milli>(ended - started).count();
    // Method, path and status only: never a body, a password or a token.
    if (reply.status >= 500 || logRequests_)
      log_.Line("portal: " + http.method + " " + http.path + " " + std::to_string(reply.status) + " " +
                std::to_string(ms) + " ms");
  }

  Log log_;
  std::unique_ptr<Storage> storage_;
  PortalApi api_;
  std::unique_ptr<httplib::Server> http_;
  std::thread listener_;
  socket_t listening_ = -1;
  int port_ = 0;
  std::atomic<int> active_ = 0;
  std::atomic<std::chrono::steady_clock::time_point> lastActivity_ = std::chrono::steady_clock::now();
  bool logRequests_ = false;
  std::vector<std::string> trustedProxies_;
};

std::unique_ptr<httplib::Server> MakeHttp(const ServerSettings& settings, std::string& error) {
  if (settings.certFile.empty() != settings.keyFile.empty()) {
    error = "--cert and --key go together";
    return nullptr;
  }
  if (settings.certFile.empty()) return std::make_unique<httplib::Server>();
  auto https = std::make_unique<httplib::SSLServer>(settings.certFile.c_str(), settings.keyFile.c_str());
  if (!https->is_valid()) {
    error = "cannot use certificate " + settings.certFile + " with key " + settings.keyFile;
    return nullptr;
  }
  return https;
}

}  // namespace

std::unique_ptr<PortalServer> PortalServer::Start(const ServerSettings& settings, std::string& error) {
  if (settings.threads < 1 || settings.threads > 1024) {
    error = "threads must be 1 to 1024";
    return nullptr;
  }
  auto http = MakeHttp(settings, error);
  if (!http) return nullptr;
  std::unique_ptr<Storage> storage;
  try {
    storage = OpenStorage(settings.database, static_cast<std::size_t>(settings.threads));
  } catch (const StorageUnavailable& failure) {
    error = failure.what();
    return nullptr;
  }
  auto server = std::make_unique<HttpPortalServer>(settings, std::move(storage), std::move(http));
  if (!server->Listen(settings, error)) return nullptr;
  return server;
}

}  // namespace portal
