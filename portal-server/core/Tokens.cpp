/*
 * Makes session tokens with libsodium and computes the digests kept in their place. A token and a
 * digest have the same shape because both are 32 bytes put through one hex helper.
 */
#include "portal-server/core/Tokens.h"

#include <sodium.h>

#include <algorithm>
#include <array>

namespace portal {

namespace {

template <std::size_t N>
std::string Hex(const std::array<unsigned char, N>& bytes) {
  // One char more than the digits, since sodium_bin2hex also writes a terminating zero: 32 bytes
  // need 65 chars and give a 64-character string.
  std::array<char, N * 2 + 1> text{};
  sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
  return std::string(text.data(), N * 2);
}

}  // namespace

std::string NewToken() {
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  return Hex(bytes);
}

std::string TokenHash(std::string_view token) {
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(token.data()), token.size());
  return Hex(digest);
}

bool IsTokenShaped(std::string_view text) {
  return text.size() == 64 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace portal
