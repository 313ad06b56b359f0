/*
 * Turns byte strings into Base64, gzip and AES-128-CBC form and back, with zlib and OpenSSL doing
 * the heavy work. Failures reported by those libraries come back as a Result with a message.
 * gzipCompress() sends large input to gzipCompressInPieces(), where threads run deflatePiece() on
 * separate stretches and the output is joined into a single gzip member. Smaller input goes
 * through one stream. gzipDecompress() reads either kind and keeps the output within a limit.
 */
#include "engine/core/Codecs.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace engine::codecs {
namespace {

constexpr char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int gzipWindowBits = 15 + 16;  // 32 KiB window, gzip wrapper
constexpr std::size_t chunkSize = 64 * 1024;

// zlib counts in 32-bit units: feed large buffers in chunks.
uInt clampToUInt(std::size_t n) {
  return static_cast<uInt>(std::min<std::size_t>(n, std::numeric_limits<uInt>::max()));
}

// "=" also gives -1, so base64Decode() handles padding before it asks.
int base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string zlibMessage(const z_stream& stream, int code) {
  if (stream.msg) return stream.msg;
  return "zlib error " + std::to_string(code);
}

bool startsGzipMember(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Padding is left on, so enciphering adds 1 to 16 bytes: 20 bytes become 32, and 16 also become
// 32. Empty input passes the block check when deciphering but then fails in the final step, which
// expects a padded block.
Result runCipher(std::string_view input, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                 bool encrypt) {
  // OpenSSL takes bare pointers and reads a fixed number of bytes from them, so the sizes are
  // checked first.
  if (key.size() != aesKeySize) return Result::failure("the AES key must be 16 bytes");
  if (iv.size() != aesBlockSize) return Result::failure("the AES initialisation vector must be 16 bytes");
  if (!encrypt && input.size() % aesBlockSize != 0)
    return Result::failure("ciphertext is not a whole number of 16-byte blocks");
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) return Result::failure("cannot create a cipher context");
  if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    return Result::failure("cannot set up AES-128-CBC");
  std::string out(input.size() + aesBlockSize, '\0');
  std::size_t produced = 0;
  std::size_t consumed = 0;
  while (consumed < input.size()) {
    // EVP_CipherUpdate() counts in int, so input goes in by at most 1 GiB at a time; the context
    // carries the chain across calls.
    const int chunk = static_cast<int>(std::min<std::size_t>(input.size() - consumed, 1u << 30));
    int written = 0;
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(out.data() + produced), &written,
                         reinterpret_cast<const unsigned char*>(input.data() + consumed), chunk) != 1)
      return Result::failure("AES failed");
    consumed += static_cast<std::size_t>(chunk);
    produced += static_cast<std::size_t>(written);
  }
  int last = 0;
  // When enciphering this writes the padded last block; when deciphering it releases the block
  // held back and checks and removes its padding.
  if (EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(out.data() + produced), &last) != 1)
    return Result::failure(encrypt ? "AES failed" : "bad padding after deciphering (wrong key or damaged data)");
  out.resize(produced + static_cast<std::size_t>(last));
  return Result::success(std::move(out));
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
  // Rounds up to whole groups of four: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  std::size_t i = 0;
  char* at = out.data();
  for (; i + 3 <= bytes.size(); i += 3, at += 4) {
    const std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                            (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
    at[0] = base64Alphabet[(n >> 18) & 63];
    at[1] = base64Alphabet[(n >> 12) & 63];
    at[2] = base64Alphabet[(n >> 6) & 63];
    at[3] = base64Alphabet[n & 63];
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
  const std::size_t rest = bytes.size() - i;
  // One byte left gives two symbols and "==", two give three and "=". For "M" (0x4D) the values
  // are 19 and 16, hence "TQ==".
  if (rest > 0) {
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += base64Alphabet[(n >> 18) & 63];
    out += base64Alphabet[(n >> 12) & 63];
    out += rest == 2 ? base64Alphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

Result base64Decode(std::string_view text) {
  std::string symbols;
  symbols.reserve(text.size());
  for (const char c : text)
    if (!isSpace(static_cast<unsigned char>(c))) symbols += c;
  // Counted after whitespace is dropped, so wrapped lines are accepted; empty text decodes to an
  // empty result.
  if (symbols.size() % 4 != 0) return Result::failure("Base64 text has a length that is not a multiple of 4");
  std::string out;
  out.reserve(symbols.size() / 4 * 3);
  for (std::size_t i = 0; i < symbols.size(); i += 4) {
    const bool lastGroup = i + 4 == symbols.size();
    int padding = 0;
    std::uint32_t n = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const unsigned char c = static_cast<unsigned char>(symbols[i + k]);
      int value = 0;
      if (c == '=') {
        // Padding only closes the last group, in its last one or two places.
        if (!lastGroup || k < 2) return Result::failure("Base64 text has \"=\" inside the data");
        ++padding;
      } else {
        if (padding > 0) return Result::failure("Base64 text has data after \"=\"");
        value = base64Value(c);
        if (value < 0) return Result::failure("Base64 text holds a character outside the alphabet");
      }
      // Padding shifts in zeros, so n holds 24 bits in each case. "TQ==" gives 0x4D0000, and with
      // two pads just its top byte is kept.
      n = (n << 6) | static_cast<std::uint32_t>(value);
    }
    out += static_cast<char>((n >> 16) & 0xff);
    if (padding < 2) out += static_cast<char>((n >> 8) & 0xff);
    if (padding < 1) out += static_cast<char>(n & 0xff);
  }
  return Result::success(std::move(out));
}

namespace {

// Large texts are compressed in pieces on a few threads at once.
constexpr std::size_t kLeastPiece = 1u << 20;
constexpr std::size_t kDictionary = 32u * 1024;  // deflate's window

// One piece as raw deflate blocks, primed with the bytes before it so that
// matches reach back as in one stream; a piece before the last ends on a byte
// boundary (a sync flush) for the next to follow, the last ends the stream.
bool deflatePiece(std::string_view piece, std::string_view before, bool last, std::string& out) {
  z_stream stream{};
  // Negative window bits ask for raw deflate: no header or checksum, which gzipCompressInPieces()
  // writes once for the whole member.
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  bool ok = before.empty() ||
            deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(before.data()), static_cast<uInt>(before.size())) == Z_OK;
  std::array<char, chunkSize> buffer;
  std::size_t consumed = 0;
  const int finish = last ? Z_FINISH : Z_SYNC_FLUSH;
  while (ok) {
    const uInt chunk = clampToUInt(piece.size() - consumed);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data() + consumed));
    stream.avail_in = chunk;
    const bool lastChunk = consumed + chunk == piece.size();
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    // Flushing waits for the last chunk; a buffer filled to the brim may hide more output, so the
    // loop then goes round again.
    const int code = deflate(&stream, lastChunk ? finish : Z_NO_FLUSH);
    if (code == Z_STREAM_ERROR) ok = false;
    // Input zlib did not take is offered again on the next turn, since next_in is set from
    // consumed.
    consumed += chunk - stream.avail_in;
    out.append(buffer.data(), buffer.size() - stream.avail_out);
    // Done when the stream ended, or the flush was written whole.
    if (code == Z_STREAM_END || (!last && lastChunk && stream.avail_out > 0)) break;
  }
  deflateEnd(&stream);
  return ok;
}

// Lowest byte first, as the gzip trailer needs: 0x01020304 is written 04 03 02 01.
void putLittleEndian(std::string& out, std::uint32_t value) {
  for (int n = 0; n < 4; ++n) out += static_cast<char>((value >> (8 * n)) & 0xFFu);
}

// One gzip member of the pieces compressed side by side, their CRCs combined.
Result gzipCompressInPieces(std::string_view bytes, std::size_t pieces) {
  // The last piece takes the remainder: 10 bytes in 3 pieces split 3, 3 and 4.
  const std::size_t size = bytes.size() / pieces;
  std::vector<std::string> parts(pieces);
  std::vector<uLong> crcs(pieces);
  // char rather than bool, because vector<bool> packs its elements into shared words and the
  // threads write theirs at the same time.
  std::vector<char> ok(pieces, 0);
  const auto compress = [&](std::size_t n) {
    // An exception leaving a thread's function would end the program, so it becomes a failed
    // piece.
    try {
      const std::size_t from = n * size;
      const std::size_t to = n + 1 == pieces ? bytes.size() : from + size;
      const std::string_view piece = bytes.substr(from, to - from);
      // The priming bytes come from the input, not from another piece's output, so no piece waits
      // for another.
      const std::size_t primed = std::min(from, kDictionary);
      ok[n] = deflatePiece(piece, bytes.substr(from - primed, primed), n + 1 == pieces, parts[n]) ? 1 : 0;
      crcs[n] = crc32(0L, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size()));
    } catch (...) {
      ok[n] = 0;
    }
  };
  std::vector<std::thread> workers;
  for (std::size_t n = 1; n < pieces; ++n) {
    try {
      workers.emplace_back(compress, n);
    } catch (const std::system_error&) {
      compress(n);  // no thread to be had: done here
    }
  }
  // The calling thread does the first piece itself; parts, crcs and ok are read after all workers
  // have been joined.
  compress(0);
  for (std::thread& worker : workers) worker.join();
  if (std::find(ok.begin(), ok.end(), 0) != ok.end()) return Result::failure("gzip compression failed");
  // The member's header as zlib writes it at this level: no name, no time, "fastest", Unix.
  std::string out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x04\x03", 10);
  // The 8 covers the trailer: CRC and length, four bytes each.
  std::size_t total = out.size() + 8;
  for (const std::string& part : parts) total += part.size();
  out.reserve(total);
  uLong crc = crcs[0];
  for (std::size_t n = 0; n < pieces; ++n) {
    out += parts[n];
    if (n > 0) {
      // crc32_combine() needs the uncompressed length of the piece being added, not the size of
      // its deflate output.
      const std::size_t length = (n + 1 == pieces ? bytes.size() : (n + 1) * size) - n * size;
      crc = crc32_combine(crc, crcs[n], static_cast<z_off_t>(length));
    }
  }
  putLittleEndian(out, static_cast<std::uint32_t>(crc));
  putLittleEndian(out, static_cast<std::uint32_t>(bytes.size() & 0xFFFFFFFFu));
  return Result::success(std::move(out));
}

}  // namespace

Result gzipCompress(std::string_view bytes) {
  const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
  // One piece per full MiB, up to the thread count: 2.5 MiB makes 2 pieces, and anything under 2
  // MiB uses the single stream below.
  const std::size_t pieces = std::min(threads, bytes.size() / kLeastPiece);
  // Pieces of a piece's crc32 length stay within zlib's 32-bit counts.
  if (pieces >= 2 && bytes.size() / pieces < std::numeric_limits<uInt>::max()) return gzipCompressInPieces(bytes, pieces);
  z_stream stream{};
  // The quickest level: a save must fit in a frame or two, and the records
  // (repetitive JSON) still shrink several times over.
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, gzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return Result::failure("cannot start the gzip compressor");
  std::string out;
  std::array<char, chunkSize> buffer;
  std::size_t consumed = 0;
  int code = Z_OK;
  // Runs at least once, so empty input still yields a complete gzip member. After the input is
  // used up, Z_FINISH is repeated until the trailer is out.
  while (code != Z_STREAM_END) {
    const uInt chunk = clampToUInt(bytes.size() - consumed);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + consumed));
    stream.avail_in = chunk;
    const bool lastChunk = consumed + chunk == bytes.size();
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    code = deflate(&stream, lastChunk ? Z_FINISH : Z_NO_FLUSH);
    if (code == Z_STREAM_ERROR) {
      deflateEnd(&stream);
      return Result::failure("gzip compression failed");
    }
    consumed += chunk - stream.avail_in;
    out.append(buffer.data(), buffer.size() - stream.avail_out);
  }
  deflateEnd(&stream);
  return Result::success(std::move(out));
}

Result gzipDecompress(std::string_view bytes) { return gzipDecompress(bytes, defaultInflateLimit); }

// Accepts several members in a row and joins their contents; maxOutput applies to the total.
Result gzipDecompress(std::string_view bytes, std::size_t maxOutput) {
  if (!startsGzipMember(bytes)) return Result::failure("not a gzip stream");
  z_stream stream{};
  if (inflateInit2(&stream, gzipWindowBits) != Z_OK) return Result::failure("cannot start the gzip reader");
  std::string out;
  std::array<char, chunkSize> buffer;
  std::size_t consumed = 0;
  while (true) {
    const uInt chunk = clampToUInt(bytes.size() - consumed);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + consumed));
    stream.avail_in = chunk;
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    const int code = inflate(&stream, Z_NO_FLUSH);
    consumed += chunk - stream.avail_in;
    const std::size_t produced = buffer.size() - stream.avail_out;
    // out never exceeds maxOutput, so the subtraction cannot wrap. The test comes before the
    // append, so at most one 64 KiB buffer is decoded beyond the limit.
    if (produced > maxOutput - out.size()) {
      inflateEnd(&stream);
      return Result::failure("gzip stream expands to more than " + std::to_string(maxOutput) + " bytes");
    }
    out.append(buffer.data(), produced);
    if (code == Z_STREAM_END) {
      const std::string_view rest = bytes.substr(consumed);
      if (rest.empty()) break;
      if (!startsGzipMember(rest)) {
        inflateEnd(&stream);
        return Result::failure("unexpected bytes after the gzip stream");
      }
      // Starts the next member with the same settings; out and consumed carry on.
      inflateReset(&stream);
      continue;
    }
    if (code == Z_OK) continue;
    // No progress with all input used means the stream stopped short of its end.
    if (code == Z_BUF_ERROR && consumed == bytes.size()) {
      inflateEnd(&stream);
      return Result::failure("gzip stream is truncated");
    }
    const std::string why = zlibMessage(stream, code);
    inflateEnd(&stream);
    return Result::failure("gzip stream is damaged: " + why);
  }
  inflateEnd(&stream);
  return Result::success(std::move(out));
}

Result aesEncrypt(std::string_view plain, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
  return runCipher(plain, key, iv, true);
}

Result aesDecrypt(std::string_view cipher, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
  return runCipher(cipher, key, iv, false);
}

// The result is a view into the caller's text, which must outlive it; one leading mark is removed
// at most.
std::string_view stripUtf8Bom(std::string_view text) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  if (text.starts_with(bom)) text.remove_prefix(bom.size());
  return text;
}

}  // namespace engine::codecs
