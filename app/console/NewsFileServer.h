#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace murk {

// A folder's files served over HTTP on 127.0.0.1 at a free port, on threads of its own, until the
// server goes: what `news serve` points the news panel at. Loopback only; a test tool, not a portal.
// On the desktop the server lives in the network module, reached only through this interface.
class NewsFileServer {
 public:
  // Null, with `problem` saying why, when the folder is missing or no port can be had.
  static std::unique_ptr<NewsFileServer> Start(const std::filesystem::path& folder, std::string& problem);
  virtual ~NewsFileServer() = default;

  // "http://127.0.0.1:PORT/" + file.
  virtual std::string Address(const std::string& file) const = 0;
};

}  // namespace murk
