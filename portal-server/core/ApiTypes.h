#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace portal {

// A request as the server received it, apart from the transport.
struct ApiRequest {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> query;
  std::optional<std::string> authorization;
  std::string contentType;
  std::string body;
  std::string remoteAddress;
  // Cross-origin requests from a browser: the page's origin, and the method a preflight asks about.
  std::string origin;
  std::string preflightMethod;
};

struct ApiResponse {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

// A request refused: its status and the one-line reason the answer gives.
struct ApiError : std::runtime_error {
  ApiError(int status, const std::string& reason) : std::runtime_error(reason), status(status) {}
  int status;
};

}  // namespace portal
