/*
 * Judges an answer by its size and status, and splits header lines, without touching the network.
 */
#include "platform/http/HttpAnswer.h"

#include <algorithm>

namespace murk {

std::string TooLargeError(std::size_t maxBodyBytes) {
  return "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes";
}

bool BreaksBodyLimit(std::uint64_t received, std::uint64_t announced, std::size_t maxBodyBytes) {
  // A body of exactly the limit passes. With a limit of 65536, 1000 bytes received and 70000
  // announced already break it.
  return received > maxBodyBytes || announced > maxBodyBytes;
}

HttpResult AnsweredWithin(long status, std::string body, std::size_t maxBodyBytes) {
  HttpResult result{.status = status};
  if (body.size() > maxBodyBytes) {
    result.error = TooLargeError(maxBodyBytes);
    return result;
  }
  result.ok = status >= 200 && status <= 299;
  if (!result.ok) result.error = "the server answered " + std::to_string(status);
  result.body = std::move(body);
  return result;
}

std::optional<std::pair<std::string, std::string>> SplitHeaderLine(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view value = line.substr(colon + 1);
  // An empty or all-blank value makes the search return npos; the min turns that into the whole
  // length and leaves an empty value. Only the first colon splits: "Host: a:80" gives "Host" and
  // "a:80".
  value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
  return std::pair{std::string(line.substr(0, colon)), std::string(value)};
}

}  // namespace murk
