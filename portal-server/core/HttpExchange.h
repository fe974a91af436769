#pragma once

#include <boost/beast/http.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "portal-server/core/ApiTypes.h"
#include "portal-server/core/HttpLimits.h"

namespace portal {

// Between HTTP/1.1 messages and the API's requests and answers.

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;

// The refusal of a request's head by the limits or by HTTP/1.1's rules, before its body is read.
// `largestBody`: what the request's path takes.
std::optional<ApiResponse> CheckHead(const HttpRequest& head, const HttpLimits& limits, std::size_t largestBody);
// The refusal of a request the parser could not read.
ApiResponse RefusalOf(const boost::system::error_code& failure);

ApiRequest ToApiRequest(const HttpRequest& http, const std::string& peer, const std::vector<std::string>& trustedProxies);
// `head`: the answer to a HEAD request, its Content-Length kept and its body left out.
HttpResponse ToHttpResponse(const ApiResponse& reply, unsigned version, bool keepAlive, bool head);

// `%XX` decoded (a malformed one kept as it is); `+` as a space where a query is decoded.
std::string PercentDecoded(std::string_view text, bool plusIsSpace);
// Every byte outside printable ASCII, and the backslash, as \xNN: one line a terminal shows as it is.
std::string LogSafe(std::string_view text);

}  // namespace portal
