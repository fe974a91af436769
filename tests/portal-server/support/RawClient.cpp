#include "support/RawClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <strings.h>

namespace portal::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Never below 0, because poll takes a negative timeout as "wait for ever".
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

RawClient::RawClient(int port, const std::string& from) {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in local{.sin_family = AF_INET};
  inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
  inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
  // Binding before connecting fixes the address the server sees as its peer, so a test can pose as
  // several clients by passing different loopback addresses. The local port is left 0 and the
  // system picks one.
  if (bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
      connect(socket_, reinterpret_cast<sockaddr*>(&server), sizeof(server)) != 0)
    throw std::runtime_error("raw client: cannot connect");
}

RawClient::~RawClient() { close(socket_); }

bool RawClient::Send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection closed
    // by the server into an error here instead of a SIGPIPE that would end the test process.
    const ssize_t wrote = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) return false;
    sent += static_cast<std::size_t>(wrote);
  }
  return true;
}

// Gives "" alike for a timeout, a closed connection and an error, so callers cannot tell these
// apart.
std::string RawClient::ReadOnce(std::chrono::milliseconds within) {
  pollfd readable{.fd = socket_, .events = POLLIN};
  if (poll(&readable, 1, static_cast<int>(within.count())) <= 0) return "";
  char bytes[65536];
  const ssize_t got = ::recv(socket_, bytes, sizeof(bytes), 0);
  return got > 0 ? std::string(bytes, static_cast<std::size_t>(got)) : "";
}

// `head` says the answer is to a HEAD request, whose Content-Length describes a body that is not
// sent; waiting for it would run into the deadline.
std::optional<std::string> RawClient::ReadAnswer(std::chrono::milliseconds within, bool head) {
  const auto deadline = Clock::now() + within;
  for (;;) {
    const auto headEnd = pending_.find("\r\n\r\n");
    if (headEnd != std::string::npos) {
      // The + 2 keeps the line end of the last header, without which HeaderOf would not find that
      // header.
      const std::string length = HeaderOf(pending_.substr(0, headEnd + 2), "Content-Length");
      // With the blank line found at 100 and a Content-Length of 20, the answer is 100 + 4 + 20 =
      // 124 bytes. Anything after that belongs to the next answer.
      const std::size_t size = headEnd + 4 + (head || length.empty() ? 0 : std::stoul(length));
      if (pending_.size() >= size) {
        std::string answer = pending_.substr(0, size);
        pending_.erase(0, size);
        return answer;
      }
    }
    const std::string more = ReadOnce(std::chrono::milliseconds(MillisecondsLeft(deadline)));
    // What has arrived so far stays in pending_, so a later call can go on from there.
    if (more.empty()) return std::nullopt;
    pending_ += more;
  }
}

bool RawClient::HasArrived() const {
  pollfd readable{.fd = socket_, .events = POLLIN};
  // A closed connection also counts as readable, so true can mean a hang-up as well as data.
  return !pending_.empty() || poll(&readable, 1, 0) > 0;
}

bool RawClient::ClosedWithin(std::chrono::milliseconds within) {
  const auto deadline = Clock::now() + within;
  for (;;) {
    pollfd readable{.fd = socket_, .events = POLLIN};
    if (poll(&readable, 1, MillisecondsLeft(deadline)) <= 0) return false;
    char bytes[65536];
    const ssize_t got = ::recv(socket_, bytes, sizeof(bytes), 0);
    // 0 is an orderly close and a negative result an error such as a reset; both count as closed.
    // Data before that is read and dropped.
    if (got <= 0) return true;
  }
}

int StatusOf(const std::string& answer) {
  if (!answer.starts_with("HTTP/1.")) return 0;
  // In "HTTP/1.1 404 Not Found" the first space is at 8, so reading starts at 9 and stops after
  // 404.
  return std::atoi(answer.c_str() + answer.find(' ') + 1);
}

std::string HeaderOf(const std::string& answer, const std::string& name) {
  // Starts at the first line end, which skips the status line.
  for (std::size_t line = answer.find("\r\n"); line != std::string::npos; line = answer.find("\r\n", line + 2)) {
    const std::size_t start = line + 2;
    const std::size_t colon = answer.find(':', start);
    const std::size_t end = answer.find("\r\n", start);
    // A colon beyond the line's end belongs to a later line, so this line is no header.
    if (colon == std::string::npos || end == std::string::npos || colon > end) continue;
    // The lengths must match first, or a name could match the mere beginning of a longer one. Case
    // is ignored, as HTTP header names require.
    if (colon - start == name.size() && strncasecmp(answer.c_str() + start, name.c_str(), name.size()) == 0)
      return answer.substr(answer.find_first_not_of(' ', colon + 1), end - answer.find_first_not_of(' ', colon + 1));
  }
  return "";
}

}  // namespace portal::testing
