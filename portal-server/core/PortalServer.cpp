/*
 * Serves the portal over HTTP or HTTPS: takes connections, reads and checks requests, and hands
 * them to PortalApi. Each connection is one coroutine on its own strand, run by a few connection
 * threads. The blocking API work goes to one of two pools, one for requests that hash a password
 * and one for the rest, and the coroutine writes the answer once the pool is done. The registry
 * counts the connections and knows which are idle, and the stop relies on this. Start builds the
 * server and Listen starts the threads; Stop must run before the members are destroyed, so the
 * destructor calls it.
 */
#include "portal-server/core/PortalServer.h"

#include <utility>  // before Boost's headers, whose coroutines use std::exchange without it

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "portal-server/core/ConnectionRegistry.h"
#include "portal-server/core/HttpExchange.h"
#include "portal-server/core/Log.h"
#include "portal-server/core/OpenStorage.h"
#include "portal-server/core/PortalApi.h"
#include "portal-server/core/Replies.h"

namespace portal {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// Answers are written on the connections' threads; the API's blocking work runs on the pools.
std::size_t ConnectionThreads(int requestThreads) { return static_cast<std::size_t>(std::clamp(requestThreads / 8, 1, 4)); }

// Wall-clock time, since sessions and scores store it. Deadlines and durations in this server use
// the steady clock instead, which a clock change does not move.
std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The connection coroutines touch a socket only on its strand. What crosses threads is the
// registry, the log, the API and the two atomics.
class BeastPortalServer : public PortalServer {
 public:
  // Only builds the members: nothing listens and no connection thread runs until Listen. The log
  // callback captures this and is used by the API, so log_ has to outlive api_.
  BeastPortalServer(const ServerSettings& settings, std::unique_ptr<Storage> storage, std::optional<asio::ssl::context> tls)
      : settings_(settings),
        storage_(std::move(storage)),
        api_(*storage_,
             PortalApi::Settings{.newsDir = settings.newsDir,
                                 .hashing = settings.hashing,
                                 .limits = settings.limits,
                                 .log = [this](const std::string& line) { log_.Line(line); },
                                 .allowedOrigins = settings.allowedOrigins,
                                 .verifier = settings.verifier,
                                 .verifyWorkers = settings.verifyWorkers,
                                 .acceptUnverified = settings.acceptUnverified},
             SecondsNow),
        tls_(std::move(tls)),
        registry_(settings.http.connections, settings.http.connectionsPerAddress, settings.trustedProxies),
        workers_(static_cast<std::size_t>(settings.threads)),
        hashing_(static_cast<std::size_t>(Passwords::Turns())),
        acceptor_(asio::make_strand(connections_)) {}

  // The threads and pool jobs use this object's members, so they must have ended before the
  // members go. After an explicit Stop, or a Listen that failed, the call returns at once.
  ~BeastPortalServer() override { Stop(); }

  // Opens the log, binds, then starts the threads, in that order, so a failure leaves threads_
  // empty and Stop has nothing to undo.
  bool Listen(std::string& error) {
    if (!log_.Open(settings_.logFile)) {
      error = "cannot open log file " + settings_.logFile;
      return false;
    }
    boost::system::error_code failed;
    const auto resolved = tcp::resolver(connections_).resolve(settings_.bind, std::to_string(settings_.port),
                                                               tcp::resolver::passive, failed);
    if (!failed && !resolved.empty()) {
      // Only the first address the name resolves to is bound.
      const tcp::endpoint endpoint = *resolved.begin();
      // Each step runs only if the one before left no error, so `failed` holds the first error
      // that matters. The address reuse option has to be set before bind to have an effect: it
      // lets a restarted server take the port while old connections linger in TIME_WAIT.
      if (!acceptor_.open(endpoint.protocol(), failed)) acceptor_.set_option(tcp::acceptor::reuse_address(true), failed);
      if (!failed) acceptor_.bind(endpoint, failed);
      if (!failed) acceptor_.listen(asio::socket_base::max_listen_connections, failed);
    }
    if (failed || resolved.empty()) {
      error = "cannot listen on " + settings_.bind + ":" + std::to_string(settings_.port);
      return false;
    }
    // Port 0 lets the system pick, so the real number is read back from the socket for Port() and
    // the log line.
    port_ = acceptor_.local_endpoint().port();
    // Spawned before the threads start: run() returns as soon as the context has no work, and the
    // waiting accept is what keeps it busy.
    asio::co_spawn(acceptor_.get_executor(), Accept(), asio::detached);
    // One connection thread per eight request threads, held between 1 and 4: 32 request threads
    // give 4, while 7 give 7 / 8 = 0, raised to 1.
    for (std::size_t at = 0; at < ConnectionThreads(settings_.threads); ++at)
      threads_.emplace_back([this] { connections_.run(); });
    log_.Line("portal: listening on " + settings_.bind + ":" + std::to_string(port_) + (tls_ ? " (HTTPS)" : " (HTTP)"));
    return true;
  }

  int Port() const override { return port_; }

  void Stop() override {
    // No threads means that Listen never succeeded or the stop is complete. The exchange lets one
    // caller through; a second call made during the stop returns without waiting for it.
    if (threads_.empty() || stopping_.exchange(true)) return;
    // Posted to the acceptor's strand because Accept uses the acceptor there, and the two must not
    // touch it at the same time.
    asio::post(acceptor_.get_executor(), [this] { TakeTheLastAndClose(); });
    // Kept-alive connections end now, a new one once its first request has had a moment to come;
    // a request begun is answered (with Connection: close) first.
    const auto firstRequestsIn = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    // An upper bound for connections that do not end by themselves, such as a client that reads
    // its answer slowly. Past it the stop goes on without them.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The count falls only when a connection's coroutine calls Leave, after its answer is written
    // and its socket closed. An empty registry therefore means that nobody still waits for an
    // answer.
    while (registry_.Count() > 0 && std::chrono::steady_clock::now() < giveUp) {
      registry_.CloseIdle(std::chrono::steady_clock::now() > firstRequestsIn);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The pools are joined while the connection threads still run, so a job that finishes late can
    // still hand its result back. Only then is the io_context stopped, which drops the coroutines
    // still waiting, and its threads can be joined.
    workers_.join();
    hashing_.join();
    connections_.stop();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    log_.Line("portal: stopped");
  }

 private:
  // Gives each new socket a strand of its own, so one connection's handlers never run at the same
  // time while different connections run in parallel.
  asio::awaitable<void> Accept() {
    for (;;) {
      boost::system::error_code failed;
      tcp::socket socket = co_await acceptor_.async_accept(asio::make_strand(connections_),
                                                           asio::redirect_error(asio::use_awaitable, failed));
      // A connection taken just as the stop closed the listener is served all the same.
      if (!failed) {
        Welcome(std::move(socket));
        continue;
      }
      // A closed acceptor means the stop has run and ends the loop. An error on an open one is
      // taken as passing, and the accept is tried again after the pause.
      if (!acceptor_.is_open()) co_return;
      // Out of descriptors, most likely: give the connections a moment to end rather than spin.
      asio::steady_timer pause(acceptor_.get_executor(), std::chrono::milliseconds(10));
      co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, failed));
    }
  }

  // The connections the kernel had taken before the stop are served too; then no more are taken.
  void TakeTheLastAndClose() {
    boost::system::error_code failed;
    // In non-blocking mode accept reports an error once the kernel's queue is empty, and that ends
    // the loop below. A blocking accept would hold the strand until another client came.
    acceptor_.non_blocking(true, failed);
    while (!failed) {
      tcp::socket socket(asio::make_strand(connections_));
      acceptor_.accept(socket, failed);
      if (!failed) Welcome(std::move(socket));
    }
    // Closing also cancels the accept that the Accept coroutine waits on; it then finds the
    // acceptor closed and returns.
    acceptor_.close(failed);
  }

  void Welcome(tcp::socket socket) {
    boost::system::error_code failed;
    // Sends small answers at once instead of holding them back to fill a packet.
    socket.set_option(tcp::no_delay(true), failed);
    // A peer that has already gone has no remote address. The socket is then dropped here, before
    // it is counted in the registry.
    const std::string peer = socket.remote_endpoint(failed).address().to_string();
    if (failed) return;
    if (tls_) {
      Begin(std::make_shared<TlsStream>(std::move(socket), *tls_), peer);
    } else {
      Begin(std::make_shared<PlainStream>(std::move(socket)), peer);
    }
  }

  template <typename Stream>
  void Begin(std::shared_ptr<Stream> stream, const std::string& peer) {
    const auto executor = beast::get_lowest_layer(*stream).get_executor();
    // The registry's callback holds only a weak pointer, so it does not keep a finished
    // connection's stream alive.
    const std::weak_ptr<Stream> weak = stream;
    // The callback may be called from the thread that runs Stop, so it posts the close to the
    // connection's own strand.
    const std::uint64_t id = registry_.Admit(peer, [executor, weak] {
      asio::post(executor, [weak] {
        boost::system::error_code unknown;
        const auto open = weak.lock();
        // Bytes waiting in the socket are a request that arrived while the connection still
        // counted as idle. It is left open so that the request gets its answer.
        if (open && beast::get_lowest_layer(*open).socket().available(unknown) == 0) beast::get_lowest_layer(*open).close();
      });
    });
    // Id 0 means the registry did not admit the connection. It is closed without an answer, and
    // Leave is not called for it.
    if (id == 0) {
      boost::system::error_code ignored;
      beast::get_lowest_layer(*stream).socket().close(ignored);
      return;
    }
    // The coroutine holds the shared pointer, so the stream lives exactly as long as it is served,
    // apart from a callback's brief lock.
    asio::co_spawn(executor, Serve(stream, peer, id), asio::detached);
  }

  // One connection: its requests in turn (pipelined ones too), each within the request deadline.
  template <typename Stream>
  asio::awaitable<void> Serve(std::shared_ptr<Stream> stream, std::string peer, std::uint64_t id) {
    auto& socket = beast::get_lowest_layer(*stream);
    boost::system::error_code failed;
    const auto onError = [&failed] { return asio::redirect_error(asio::use_awaitable, failed); };
    if constexpr (std::is_same_v<Stream, TlsStream>) {
      // The handshake has a deadline of its own. If it fails, `failed` skips the request loop and
      // control goes straight to End and Leave.
      socket.expires_after(settings_.http.requestTime);
      co_await stream->async_handshake(asio::ssl::stream_base::server, onError());
    }
    // The argument is the most the buffer may grow to: a full head, the largest body and one more
    // read of 4096 bytes.
    beast::flat_buffer buffer(settings_.http.headBytes + PortalApi::kLargestBody + 4096);
    // At a stop an idle connection is closed (unless a request came in on it), a busy one after its answer.
    while (!failed) {
      // With bytes left over from the last read the next request has already begun, so the
      // connection is not idle and the wait is skipped. Otherwise it counts as idle until the
      // first bytes come; they stay in the buffer, where the header parser finds them.
      if (buffer.size() == 0) {
        registry_.SetIdle(id, true);
        socket.expires_after(settings_.http.idleTime);
        buffer.commit(co_await stream->async_read_some(buffer.prepare(4096), onError()));
        registry_.SetIdle(id, false);
        if (failed) break;
      }
      // Set once for head and body together, so a client that sends a byte at a time cannot
      // stretch the time.
      socket.expires_after(settings_.http.requestTime);
      http::request_parser<http::string_body> parser;
      parser.header_limit(static_cast<std::uint32_t>(settings_.http.headBytes));
      // The route is unknown until the head is read, so the parser starts with the largest limit
      // of all and is narrowed to the route's own limit below, before the body is read.
      parser.body_limit(PortalApi::kLargestBody);
      co_await http::async_read_header(*stream, buffer, parser, onError());
      std::optional<ApiResponse> refusal;
      // A timeout gets no answer, here or after the body: the stream's deadline has passed and the
      // connection just ends.
      if (failed && failed != beast::error::timeout && failed != http::error::end_of_stream) refusal = RefusalOf(failed);
      const std::string_view target(parser.get().target().data(), parser.get().target().size());
      // The limit goes by the path alone, so the query is cut off: /a?limit=5 is looked up as /a.
      const std::size_t largestBody = PortalApi::LargestBodyFor(std::string(target.substr(0, target.find('?'))));
      if (!failed) refusal = CheckHead(parser.get(), settings_.http, largestBody);
      if (!failed) parser.body_limit(largestBody);
      // A request refused by its head never has its body read. The unread bytes would be taken for
      // the next request, so a refusal always ends the connection.
      if (!failed && !refusal) co_await ReadBody(*stream, buffer, parser, failed);
      if (failed && !refusal && failed != beast::error::timeout) refusal = RefusalOf(failed);
      if (refusal) {
        co_await Refuse(*stream, peer, *refusal);
        break;
      }
      if (failed) break;
      const HttpRequest& request = parser.get();
      const ApiResponse reply = co_await Answer(ToApiRequest(request, peer, settings_.trustedProxies));
      // A body refused as too large may have been sent in part only: the connection cannot go on.
      const bool keepAlive = request.keep_alive() && !stopping_ && reply.status != 413;
      auto response = ToHttpResponse(reply, request.version(), keepAlive, request.method() == http::verb::head);
      socket.expires_after(settings_.http.requestTime);
      co_await http::async_write(*stream, response, onError());
      // The stop may have begun while the answer was being written, after keepAlive was worked
      // out, so the flag is read again.
      if (!keepAlive || stopping_) break;
    }
    co_await End(*stream);
    // Comes last because Stop waits for the count to reach zero, and that must mean the socket is
    // closed.
    registry_.Leave(id);
  }

  template <typename Stream>
  asio::awaitable<void> ReadBody(Stream& stream, beast::flat_buffer& buffer, http::request_parser<http::string_body>& parser,
                                 boost::system::error_code& failed) {
    // Such a client holds its body back until it is told to go on. By now the head has passed its
    // checks, so a body that would be refused is never asked for.
    if (parser.get()[http::field::expect] == "100-continue") {
      http::response<http::empty_body> goOn{http::status::continue_, parser.get().version()};
      co_await http::async_write(stream, goOn, asio::redirect_error(asio::use_awaitable, failed));
      if (failed) co_return;
    }
    co_await http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, failed));
  }

  // A request that cannot be answered as asked: its refusal, then the connection ends.
  template <typename Stream>
  asio::awaitable<void> Refuse(Stream& stream, const std::string& peer, const ApiResponse& refusal) {
    if (settings_.logRequests) log_.Line("portal: refused a request from " + LogSafe(peer) + ": " + std::to_string(refusal.status));
    // 11 is Beast's number for HTTP/1.1. It is fixed here because a head that could not be parsed
    // gives no version to go by.
    auto response = ToHttpResponse(refusal, 11, false, false);
    // A fresh deadline, since reading the request may have used up most of the last one.
    beast::get_lowest_layer(stream).expires_after(settings_.http.requestTime);
    boost::system::error_code ignored;
    co_await http::async_write(stream, response, asio::redirect_error(asio::use_awaitable, ignored));
  }

  template <typename Stream>
  asio::awaitable<void> End(Stream& stream) {
    boost::system::error_code ignored;
    if constexpr (std::is_same_v<Stream, TlsStream>) {
      // TLS says goodbye with a message and waits for the peer's. One second bounds that wait for
      // a peer that does not reply.
      beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(1));
      co_await stream.async_shutdown(asio::redirect_error(asio::use_awaitable, ignored));
    }
    // Ends the sending side first, so the peer sees an orderly end after the last bytes of the
    // answer.
    beast::get_lowest_layer(stream).socket().shutdown(tcp::socket::shutdown_send, ignored);
    beast::get_lowest_layer(stream).close();
  }

  // The API's answer, worked out on a pool so that no connection thread waits on the database or a hash.
  asio::awaitable<ApiResponse> Answer(ApiRequest request) {
    const bool hashes = PortalApi::Hashes(request);
    // The counter holds the requests waiting to hash and those being hashed. fetch_add gives the
    // count before this one: with a hashingQueue of 2, the third request at once reads 2 and gets
    // 503, and its own count is taken back.
    if (hashes && waitingToHash_.fetch_add(1) >= settings_.http.hashingQueue) {
      --waitingToHash_;
      ApiResponse busy = ErrorReply(503, "server busy, try again");
      busy.headers.emplace_back("Retry-After", "1");
      co_return busy;
    }
    auto& pool = hashes ? hashing_ : workers_;
    // The lambda holds the request by reference. That works because this coroutine's frame owns
    // the request and stays suspended until the pool's job is done. It then resumes on the
    // connection's strand, not on the pool.
    const ApiResponse reply = co_await asio::co_spawn(
        pool, [this, &request]() -> asio::awaitable<ApiResponse> { co_return Handle(request); }, asio::use_awaitable);
    if (hashes) --waitingToHash_;
    co_return reply;
  }

  // Runs on a pool thread and may block. The time logged covers the API's work only, not the wait
  // for a pool thread.
  ApiResponse Handle(const ApiRequest& request) {
    const auto started = std::chrono::steady_clock::now();
    const ApiResponse reply = api_.Handle(request);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // Method, path and status only: never a body, a password or a token.
    if (reply.status >= 500 || settings_.logRequests)
      log_.Line("portal: " + LogSafe(request.method) + " " + LogSafe(request.path) + " " + std::to_string(reply.status) +
                " " + std::to_string(ms) + " ms");
    return reply;
  }

  // The order matters, as members are destroyed from last to first: the acceptor goes before its
  // io_context, the pools before the API they call, and the API before the storage and log it
  // refers to.
  ServerSettings settings_;
  Log log_;
  std::unique_ptr<Storage> storage_;
  PortalApi api_;
  std::optional<asio::ssl::context> tls_;
  ConnectionRegistry registry_;
  asio::thread_pool workers_;
  asio::thread_pool hashing_;
  asio::io_context connections_;
  tcp::acceptor acceptor_;
  std::vector<std::thread> threads_;
  std::atomic<bool> stopping_ = false;
  std::atomic<std::size_t> waitingToHash_ = 0;
  int port_ = 0;
};

// Returns nullopt with a one-line error when a file is missing, unreadable or does not fit.
// Loading the certificate first lets OpenSSL reject a key that does not belong to it.
std::optional<asio::ssl::context> MakeTls(const ServerSettings& settings, std::string& error) {
  asio::ssl::context tls(asio::ssl::context::tls_server);
  try {
    tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 | asio::ssl::context::no_sslv3);
    tls.use_certificate_chain_file(settings.certFile);
    tls.use_private_key_file(settings.keyFile, asio::ssl::context::pem);
  } catch (const boost::system::system_error&) {
    error = "cannot use certificate " + settings.certFile + " with key " + settings.keyFile;
    return std::nullopt;
  }
  return tls;
}

}  // namespace

// Checks the cheap things first: settings, then certificate, then database, then the port. Each
// failure sets `error` and returns nullptr, and what was opened before it is closed by its owner.
std::unique_ptr<PortalServer> PortalServer::Start(const ServerSettings& settings, std::string& error) {
  if (settings.threads < 1 || settings.threads > 1024) {
    error = "threads must be 1 to 1024";
    return nullptr;
  }
  // True when exactly one of the two is given. Both empty means plain HTTP.
  if (settings.certFile.empty() != settings.keyFile.empty()) {
    error = "--cert and --key go together";
    return nullptr;
  }
  std::optional<asio::ssl::context> tls;
  if (!settings.certFile.empty()) {
    tls = MakeTls(settings, error);
    if (!tls) return nullptr;
  }
  std::unique_ptr<Storage> storage;
  try {
    // A connection for every request thread and every hashing thread: sign-ins and creations use the database
    // around their hash, and must never leave a session check waiting for a connection.
    const auto connections = static_cast<std::size_t>(settings.threads) + static_cast<std::size_t>(Passwords::Turns());
    storage = OpenStorage(settings.database, connections, settings.databasePassword);
  } catch (const StorageUnavailable& failure) {
    error = failure.what();
    return nullptr;
  }
  auto server = std::make_unique<BeastPortalServer>(settings, std::move(storage), std::move(tls));
  // On failure the unique_ptr destroys the server, and its Stop returns at once because no thread
  // was started.
  if (!server->Listen(error)) return nullptr;
  return server;
}

}  // namespace portal
