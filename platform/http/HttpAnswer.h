#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/http/HttpRequest.h"

namespace murk {

// How every build's HTTP client turns an answer into a result within the request's limits, the
// same whichever way the bytes came.

std::string TooLargeError(std::size_t maxBodyBytes);

// Whether a body of which `received` bytes have come, `announced` in all (0 when the answer does
// not say), already breaks the limit: such an answer is dropped before the rest arrives.
bool BreaksBodyLimit(std::uint64_t received, std::uint64_t announced, std::size_t maxBodyBytes);

// A whole answer: ok for a 2xx status; the body is kept for any status, but a body over the limit
// is not kept at all and the error says so.
HttpResult AnsweredWithin(long status, std::string body, std::size_t maxBodyBytes);

// "Name: value" as its name and its value without the blanks before it; nothing without a colon.
std::optional<std::pair<std::string, std::string>> SplitHeaderLine(std::string_view line);

}  // namespace murk
