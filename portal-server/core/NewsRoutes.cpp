/*
 * Reads two fixed files from the configured news folder whole into the answer, and reports health
 * by pinging the storage. Nothing is cached, so a changed file shows in the next answer.
 */
#include "portal-server/core/NewsRoutes.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "portal-server/core/Replies.h"

namespace portal {

namespace {

// News files are small; a larger one is not served.
constexpr std::uintmax_t kLargestNewsFile = 4 * 1024 * 1024;

ApiResponse NewsFile(const ApiContext& context, const char* name, const char* contentType) {
  const std::filesystem::path path = std::filesystem::path(context.newsDir) / name;
  std::error_code error;
  // The error_code form does not throw for a missing file, so the failures meet in one test below
  // and give the same 404.
  const auto size = std::filesystem::file_size(path, error);
  std::ifstream file(path, std::ios::binary);
  if (context.newsDir.empty() || error || size > kLargestNewsFile || !file) throw ApiError(404, "no news");
  std::ostringstream content;
  content << file.rdbuf();
  return ApiResponse{.status = 200, .contentType = contentType, .body = content.str()};
}

}  // namespace

ApiResponse NewsText(ApiContext& context, const ApiRequest&) {
  return NewsFile(context, "news.txt", "text/plain; charset=utf-8");
}

ApiResponse NewsPicture(ApiContext& context, const ApiRequest&) { return NewsFile(context, "picture.png", "image/png"); }

ApiResponse Health(ApiContext& context, const ApiRequest&) {
  // The "ok" is reached only when Ping returns instead of throwing.
  context.storage.Ping();
  return JsonReply(200, {{"database", "ok"}});
}

}  // namespace portal
