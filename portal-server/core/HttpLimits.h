#pragma once

#include <chrono>
#include <cstddef>

namespace portal {

// What one client may take of the server: its requests' size and time, and its connections.
struct HttpLimits {
  // One deadline for a whole request: its head and body from its first byte, then its answer's write.
  std::chrono::milliseconds requestTime{10'000};
  // A kept-alive connection waiting for its next request.
  std::chrono::milliseconds idleTime{5'000};
  std::size_t connections = 4096;
  // Connections from one address; trusted proxies carry many clients and are not held to it.
  std::size_t connectionsPerAddress = 64;
  // The request line and every header line together; then the request line alone, and the header count.
  std::size_t headBytes = 8192;
  std::size_t targetBytes = 2048;
  std::size_t headerFields = 64;
  // Sign-ins and account creations waiting for a hashing thread; past it they are answered 503.
  std::size_t hashingQueue = 1024;
};

}  // namespace portal
