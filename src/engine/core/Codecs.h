#pragma once
// Byte codecs of the save files: gzip (one RFC 1952 member at the quickest
// level; a large text is compressed in pieces on a few threads, still as one
// member), standard padded Base64 without line breaks, and AES-128-CBC with
// PKCS#7 padding and no header. None of them throws: a failure comes back as
// a result with an error text (which never holds key material).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::codecs {

struct Result {
  std::string bytes;
  std::string error;  // empty when the operation worked

  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }

  static Result success(std::string bytes) { return Result{std::move(bytes), {}}; }
  static Result failure(std::string why) { return Result{{}, std::move(why)}; }
};

constexpr std::size_t aesBlockSize = 16;
constexpr std::size_t aesKeySize = 16;
// The output limit of a plain `gzipDecompress`.
constexpr std::size_t defaultInflateLimit = 256u * 1024 * 1024;

std::string base64Encode(std::string_view bytes);
// Accepts the standard alphabet with "=" padding; ASCII white space is skipped.
Result base64Decode(std::string_view text);

Result gzipCompress(std::string_view bytes);
// Reads one gzip member (or several back to back); the CRC and length are checked.
// Output beyond `maxOutput` bytes fails the whole read, so a small stream that
// would expand without bound is refused while it expands.
Result gzipDecompress(std::string_view bytes, std::size_t maxOutput);
Result gzipDecompress(std::string_view bytes);

// The key and the initialisation vector are 16 bytes each.
Result aesEncrypt(std::string_view plain, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv);
Result aesDecrypt(std::string_view cipher, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv);

// The text without a leading UTF-8 byte-order mark.
std::string_view stripUtf8Bom(std::string_view text);

}  // namespace engine::codecs
