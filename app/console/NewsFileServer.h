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
  NewsFileServer(const NewsFileServer&) = delete;
  NewsFileServer& operator=(const NewsFileServer&) = delete;

  // "http://127.0.0.1:PORT/" + file.
  std::string Address(const std::string& file) const { return base_ + file; }

 private:
  // The server at work, in the builds that can run one; it stops when it goes.
  struct Running;
  using StopRunning = void (*)(Running*);
  NewsFileServer(std::unique_ptr<Running, StopRunning> running, std::string base);

  std::unique_ptr<Running, StopRunning> running_;
  std::string base_;
};

}  // namespace murk
