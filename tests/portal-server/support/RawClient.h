#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace portal::testing {

// One TCP connection to a server on loopback, speaking bytes: for requests no HTTP client would send.
// Every wait is bounded by its `within`.
class RawClient {
 public:
  // From the loopback address `from` (any of 127.0.0.0/8), so a test can play several clients.
  RawClient(int port, const std::string& from = "127.0.0.1");
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;
  ~RawClient();

  // False once the server has closed the connection (a refused write).
  bool Send(const std::string& bytes);
  // One read of what has arrived, waiting for some at most `within`; empty when nothing came.
  std::string ReadOnce(std::chrono::milliseconds within);
  // The next whole answer (head, then Content-Length bytes of body unless `head`), or nullopt.
  std::optional<std::string> ReadAnswer(std::chrono::milliseconds within, bool head = false);
  // Whether anything has arrived, without reading it.
  bool HasArrived() const;
  // Whether the server closes the connection within `within` (what it sends first is dropped).
  bool ClosedWithin(std::chrono::milliseconds within);

 private:
  int socket_ = -1;
  std::string pending_;
};

// The status of an answer's first line; 0 when it has none.
int StatusOf(const std::string& answer);
// A header's value in an answer; empty when it has none.
std::string HeaderOf(const std::string& answer, const std::string& name);

}  // namespace portal::testing
