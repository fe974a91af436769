#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace murk {

// A folder's files served over HTTP on 127.0.0.1 at a free port, on threads of its own, until the
// server goes: what `news serve` points the news panel at. Loopback only; a test tool, not a portal.
class NewsFileServer {
 public:
  // Null, with `problem` saying why, when the folder is missing or no port can be had.
  static std::unique_ptr<NewsFileServer> Start(const std::filesystem::path& folder, std::string& problem);
  ~NewsFileServer();
  NewsFileServer(const NewsFileServer&) = delete;
  NewsFileServer& operator=(const NewsFileServer&) = delete;

  // "http://127.0.0.1:PORT/" + file.
  std::string Address(const std::string& file) const;

 private:
  struct Running;
  explicit NewsFileServer(std::unique_ptr<Running> running);
  std::unique_ptr<Running> running_;
};

}  // namespace murk
