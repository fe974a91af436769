/*
 * Translates between Beast's HTTP messages and the plain request and reply structs of the API.
 * CheckHead looks at the head alone, while ToApiRequest flattens the whole message, decoding its
 * path and query and settling the client's address. ToHttpResponse goes the other way. The
 * functions share no state.
 */
#include "portal-server/core/HttpExchange.h"

#include <charconv>
#include <cstdio>

#include "portal-server/core/ClientAddress.h"
#include "portal-server/core/Replies.h"
#include "portal-server/core/SplitText.h"

namespace portal {

namespace http = boost::beast::http;

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Field(const HttpRequest& http, std::string_view name) {
  const auto found = http.find(boost::beast::string_view(name.data(), name.size()));
  return found == http.end() ? "" : std::string(found->value());
}

std::vector<std::pair<std::string, std::string>> Query(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (text.empty()) return pairs;
  // Pairs are split before they are decoded, so an encoded & or = stays inside its name or value.
  // "a=1&b" gives (a, 1) and (b, empty).
  for (const std::string_view pair : SplitText(text, '&')) {
    const auto equals = pair.find('=');
    pairs.emplace_back(PercentDecoded(pair.substr(0, equals), true),
                       equals == std::string_view::npos ? "" : PercentDecoded(pair.substr(equals + 1), true));
  }
  return pairs;
}

}  // namespace

std::optional<ApiResponse> CheckHead(const HttpRequest& head, const HttpLimits& limits, std::size_t largestBody) {
  if (head.target().size() > limits.targetBytes) return ErrorReply(414, "request line too long");
  if (static_cast<std::size_t>(std::distance(head.begin(), head.end())) > limits.headerFields)
    return ErrorReply(431, "too many header fields");
  // Beast writes HTTP/1.1 as 11, so a 1.0 request may come without Host.
  if (head.version() >= 11 && head.count(http::field::host) != 1) return ErrorReply(400, "an HTTP/1.1 request has one Host header");
  // The parser has read the Content-Length as a number already; it has not read the body.
  const auto length = head[http::field::content_length];
  // Without a Content-Length the text is empty, from_chars leaves this at 0 and the request
  // passes; a body sent without a length is not measured here.
  std::uint64_t bytes = 0;
  std::from_chars(length.data(), length.data() + length.size(), bytes);
  if (bytes > largestBody) return ErrorReply(413, "body too large");
  return std::nullopt;
}

ApiResponse RefusalOf(const boost::system::error_code& failure) {
  if (failure == http::error::header_limit) return ErrorReply(431, "request head too large");
  if (failure == http::error::body_limit) return ErrorReply(413, "body too large");
  return ErrorReply(400, "malformed request");
}

ApiRequest ToApiRequest(const HttpRequest& http, const std::string& peer, const std::vector<std::string>& trustedProxies) {
  const std::string_view target(http.target().data(), http.target().size());
  const auto question = target.find('?');
  std::vector<std::string> forwardedFor;
  const auto [first, last] = http.equal_range("X-Forwarded-For");
  for (auto copy = first; copy != last; ++copy) forwardedFor.emplace_back(copy->value());
  // The path keeps its + signs; only the query turns them into spaces.
  ApiRequest request{.method = std::string(http.method_string()),
                     .path = PercentDecoded(target.substr(0, question), false),
                     .query = question == std::string_view::npos ? decltype(ApiRequest::query){} : Query(target.substr(question + 1)),
                     .contentType = Field(http, "Content-Type"),
                     .body = http.body(),
                     .remoteAddress = ClientAddress(peer, forwardedFor, trustedProxies),
                     .origin = Field(http, "Origin"),
                     .preflightMethod = Field(http, "Access-Control-Request-Method")};
  // Set only when the header is there, so a request without one keeps the field's default.
  if (http.find(http::field::authorization) != http.end()) request.authorization = Field(http, "Authorization");
  return request;
}

HttpResponse ToHttpResponse(const ApiResponse& reply, unsigned version, bool keepAlive, bool head) {
  HttpResponse response{static_cast<http::status>(reply.status), version};
  // insert, unlike set, keeps earlier headers of the same name, so a reply can carry several.
  for (const auto& [name, value] : reply.headers) response.insert(name, value);
  if (!reply.body.empty()) response.set(http::field::content_type, reply.contentType);
  response.keep_alive(keepAlive);
  // These two statuses end at their head in HTTP, so they get neither a length nor a body, even if
  // the reply has one.
  const bool bodiless = reply.status == 204 || reply.status == 304;
  if (!bodiless) response.content_length(reply.body.size());
  if (!head && !bodiless) response.body() = reply.body;
  return response;
}

std::string PercentDecoded(std::string_view text, bool plusIsSpace) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    // %2F gives 2 * 16 + 15 = 47, a slash, and the two digits are skipped. Decoding is a single
    // pass: %2541 becomes %41, not A. A % without two hex digits after it is copied, and the text
    // behind it is read as usual.
    if (text[at] == '%' && at + 2 < text.size() && HexDigit(text[at + 1]) >= 0 && HexDigit(text[at + 2]) >= 0) {
      decoded += static_cast<char>(HexDigit(text[at + 1]) * 16 + HexDigit(text[at + 2]));
      at += 2;
    } else {
      decoded += plusIsSpace && text[at] == '+' ? ' ' : text[at];
    }
  }
  return decoded;
}

std::string LogSafe(std::string_view text) {
  std::string safe;
  for (const char c : text) {
    // char may be signed: without the cast a byte such as 0xe9 would be negative and print as
    // ffffffe9.
    const auto byte = static_cast<unsigned char>(c);
    // The backslash itself becomes \x5c, so \x0a in the result can only stand for a real newline
    // byte.
    if (byte >= 0x20 && byte < 0x7f && c != '\\') {
      safe += c;
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof(escaped), "\\x%02x", byte);
    safe += escaped;
  }
  return safe;
}

}  // namespace portal
