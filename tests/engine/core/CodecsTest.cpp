/*
 * Checks the Base64, gzip, AES-CBC and byte order mark helpers, mostly by round trips plus fixed
 * vectors and damaged input. The codecs report through a Result, whose ok, bytes and error are
 * read instead of catching exceptions. The gzip tests also look at the raw bytes and, where the
 * command is installed, exchange files with gzip itself, so that a matching mistake in both
 * directions cannot hide. Generated input is repeatable, which keeps a failure reproducible.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include <zlib.h>

#include "engine/core/Codecs.h"
#include "engine/core/Files.h"
#include "support/TestSupport.h"

namespace {

using namespace engine::codecs;

std::string fromHex(std::string_view hex) {
  std::string bytes;
  // Two digits make one byte, so "2b7e" becomes 0x2b 0x7e; a last unpaired digit is dropped by the
  // i + 1 bound.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

// The same seed gives the same bytes on every platform, because the standard fixes the output
// sequence of mt19937.
std::string randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

// Compressible text that still spans several of the codec's 64 KiB chunks.
std::string longText() {
  std::string text;
  // The levels run through all of 0 to 999 in a scattered order and repeat every 1000 entries. The
  // 30000 entries come to 416700 bytes, a little over six 64 KiB chunks.
  for (int i = 0; i < 30000; ++i) text += "{\"level\":" + std::to_string(i * 7919 % 1000) + "},";
  return text;
}

// The shell's exit status is the answer: 0 means the command was found. The name goes into the
// command line unquoted, so pass plain literals.
bool commandExists(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

TEST(Base64Test, StandardVectorsBothWays) {
  // The plain texts cover the three possible remainders of length by 3, hence two, one or no
  // padding signs. The last one has bytes above 0x7f, which must be treated as unsigned: ff fe fd
  // splits into 63, 63, 59, 61, which is "//79".
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(base64Encode(plain), encoded);
    const Result decoded = base64Decode(encoded);
    ASSERT_TRUE(decoded.ok()) << encoded;
    EXPECT_EQ(decoded.bytes, plain);
  }
  const std::string all = randomBytes(1000, 3);
  const std::string text = base64Encode(all);
  // The 1000 bytes encode to 1336 characters, long enough for any usual line wrapping to show. The
  // encoder writes no breaks, yet the decoder accepts them.
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(base64Decode(text).bytes, all);
  EXPECT_EQ(base64Decode("Zm9v\r\nYmFy\n").bytes, "foobar");
}

TEST(Base64Test, MalformedTextIsRefused) {
  // These cover a length that is not a multiple of four, data after padding inside a group, a
  // group of nothing but padding, signs outside the alphabet, padding at the start, and a further
  // group after a padded one.
  for (const char* bad : {"Zm9", "Zm=v", "Zm9v====", "Z!9v", "=Zm9", "Zg==Zm9v", "Zm9vYg=a", "\xc3\xa9Zg="}) {
    const Result decoded = base64Decode(bad);
    EXPECT_FALSE(decoded.ok()) << bad;
    EXPECT_FALSE(decoded.error.empty());
  }
}

TEST(GzipTest, OneMemberAtTheDefaultLevelThatTheGzipCommandReads) {
  const std::string text = longText();
  const Result gzip = gzipCompress(text);
  ASSERT_TRUE(gzip.ok());
  // A gzip member needs at least a 10-byte header and an 8-byte trailer.
  ASSERT_GE(gzip.bytes.size(), 18u);
  EXPECT_EQ(static_cast<unsigned char>(gzip.bytes[0]), 0x1f);
  EXPECT_EQ(static_cast<unsigned char>(gzip.bytes[1]), 0x8b);
  EXPECT_EQ(gzip.bytes[2], 8);  // deflate
  EXPECT_LT(gzip.bytes.size(), text.size() / 4);
  EXPECT_EQ(gzipDecompress(gzip.bytes).bytes, text);
  EXPECT_EQ(gzipDecompress(gzipCompress("").bytes).bytes, "");

  // GTEST_SKIP leaves the test here, so the checks that need no command have to stand above it.
  if (!commandExists("gzip")) GTEST_SKIP() << "no gzip command";
  testing_support::TempFolder folder;
  ASSERT_TRUE(engine::files::writeAll(folder.path() / "ours.gz", gzip.bytes));
  const std::string ours = (folder.path() / "ours.gz").string();
  ASSERT_EQ(std::system(("gzip -dc '" + ours + "' > '" + ours + ".txt'").c_str()), 0);
  EXPECT_EQ(engine::files::readAll(ours + ".txt").value(), text);
  // And the other way: the command's own stream, with a file name in its header.
  ASSERT_TRUE(engine::files::writeAll(folder.path() / "theirs", text));
  const std::string theirs = (folder.path() / "theirs").string();
  // The command replaces "theirs" with "theirs.gz". The stored name makes the header longer than
  // 10 bytes, so the decoder has to step over an optional field.
  ASSERT_EQ(std::system(("gzip -9 -N '" + theirs + "'").c_str()), 0);
  EXPECT_EQ(gzipDecompress(engine::files::readAll(theirs + ".gz").value()).bytes, text);
}

// A large text is compressed on several threads, still into one member: the
// pieces join into one deflate stream, the CRC and length are the whole
// text's, and the gzip command reads it.
TEST(GzipTest, ALargeTextCompressedInPiecesIsStillOneMemberOfTheWholeText) {
  std::string json;
  while (json.size() < (5u << 20) + 7) json += longText();
  // The odd 3 bytes keep the length from being a multiple of any even piece size, so the last
  // piece is a short one.
  const std::string noise = randomBytes((2u << 20) + 3, 11);  // little to find
  for (const std::string* text : {static_cast<const std::string*>(&json), &noise}) {
    const Result gzip = gzipCompress(*text);
    ASSERT_TRUE(gzip.ok());
    ASSERT_GE(gzip.bytes.size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>(gzip.bytes[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(gzip.bytes[1]), 0x8b);
    std::uint32_t length = 0;
    // The trailer ends with the text length, lowest byte first: the noise's 2097155 is 0x200003
    // and is stored as 03 00 20 00.
    for (int n = 0; n < 4; ++n)
      length |= static_cast<std::uint32_t>(static_cast<unsigned char>(gzip.bytes[gzip.bytes.size() - 4 + n])) << (8 * n);
    EXPECT_EQ(length, text->size());
    // One member: a raw inflate of what follows the header ends exactly before the trailer.
    z_stream stream{};
    // Negative window bits make zlib read bare deflate data, without looking for a header or
    // checking a trailer.
    ASSERT_EQ(inflateInit2(&stream, -15), Z_OK);
    std::string out(text->size() + 16, '\0');
    // Skipping 10 bytes is right only while gzipCompress writes a header without optional fields.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.bytes.data() + 10));
    stream.avail_in = static_cast<uInt>(gzip.bytes.size() - 10);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    // What remains must be just the CRC and the length. A second member would leave more input
    // unread.
    EXPECT_EQ(stream.avail_in, 8u);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text.
    EXPECT_TRUE(out == *text);
    const Result back = gzipDecompress(gzip.bytes);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_TRUE(back.bytes == *text);
  }
  EXPECT_LT(gzipCompress(json).bytes.size(), json.size() / 4);

  if (!commandExists("gzip")) GTEST_SKIP() << "no gzip command";
  testing_support::TempFolder folder;
  ASSERT_TRUE(engine::files::writeAll(folder.path() / "large.gz", gzipCompress(json).bytes));
  const std::string large = (folder.path() / "large.gz").string();
  ASSERT_EQ(std::system(("gzip -dc '" + large + "' > '" + large + ".txt'").c_str()), 0);
  EXPECT_TRUE(engine::files::readAll(large + ".txt").value() == json);
}

TEST(GzipTest, DamagedStreamsFailWithAReason) {
  const std::string gzip = gzipCompress(longText()).bytes;
  std::string flippedBody = gzip;
  flippedBody[gzip.size() / 2] ^= 0x10;
  std::string flippedCrc = gzip;
  // The last 8 bytes are the CRC and then the length, so size - 6 falls in the CRC and leaves the
  // compressed data intact. Cutting 4 bytes, as in "missing trailer", removes just the length.
  flippedCrc[gzip.size() - 6] ^= 0x01;
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"header only", gzip.substr(0, 10)},
      {"truncated", gzip.substr(0, gzip.size() / 2)},
      {"missing trailer", gzip.substr(0, gzip.size() - 4)},
      {"flipped body", flippedBody},
      {"flipped crc", flippedCrc},
      {"trailing garbage", gzip + "xyz"},
      {"not gzip", "{\"level\":1}"},
  };
  for (const auto& [name, bytes] : cases) {
    const Result result = gzipDecompress(bytes);
    EXPECT_FALSE(result.ok()) << name;
    EXPECT_FALSE(result.error.empty()) << name;
  }
  // Bytes after a member are an error only if they are not a member themselves; whole members back
  // to back decode to their joined text.
  const Result two = gzipDecompress(gzipCompress("ab").bytes + gzipCompress("cd").bytes);
  ASSERT_TRUE(two.ok());
  EXPECT_EQ(two.bytes, "abcd");
}

// Supplies a 16-byte key and IV. The spans point into the fixture's own strings, so they must not
// outlive it.
class AesTest : public ::testing::Test {
 protected:
  const std::string keyBytes = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
  const std::string ivBytes = fromHex("000102030405060708090a0b0c0d0e0f");
  std::span<const std::uint8_t> key() const { return {reinterpret_cast<const std::uint8_t*>(keyBytes.data()), 16}; }
  std::span<const std::uint8_t> iv() const { return {reinterpret_cast<const std::uint8_t*>(ivBytes.data()), 16}; }
};

TEST(GzipTest, OutputPastTheLimitFailsWhileInflating) {
  const std::string text(300 * 1024, 'a');
  const Result packed = gzipCompress(text);
  ASSERT_TRUE(packed.ok());
  EXPECT_EQ(gzipDecompress(packed.bytes, text.size()).bytes, text);
  // The limit is inclusive: 307200 bytes pass at a limit of 307200 and fail at 307199, and then no
  // partial output is returned.
  const Result refused = gzipDecompress(packed.bytes, text.size() - 1);
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.error, "gzip stream expands to more than " + std::to_string(text.size() - 1) + " bytes");
  EXPECT_TRUE(refused.bytes.empty());
  // Two members back to back count together.
  EXPECT_FALSE(gzipDecompress(packed.bytes + packed.bytes, text.size() + 1).ok());
  EXPECT_EQ(gzipDecompress(packed.bytes + packed.bytes, 2 * text.size()).bytes.size(), 2 * text.size());
}

TEST_F(AesTest, KnownCbcVectorAndPkcs7Lengths) {
  // The first block of the published AES-128-CBC test vector.
  const Result one = aesEncrypt(fromHex("6bc1bee22e409f96e93d7e117393172a"), key(), iv());
  ASSERT_TRUE(one.ok());
  ASSERT_EQ(one.bytes.size(), 32u);  // a whole block of text gains a whole block of padding
  // In CBC the first cipher block depends only on the key, the IV and the first text block, so the
  // padding block after it cannot change these 16 bytes.
  EXPECT_EQ(one.bytes.substr(0, 16), fromHex("7649abac8119b246cee98e9b12e9197d"));

  // The cipher length is (plain / 16 + 1) * 16 in whole numbers: 15 gives 16, 16 gives 32, and
  // 1000 gives 63 * 16 = 1008.
  const std::pair<std::size_t, std::size_t> lengths[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {31, 32}, {32, 48}, {1000, 1008}};
  for (const auto& [plain, cipher] : lengths) {
    const std::string text = randomBytes(plain, static_cast<unsigned>(plain));
    const Result enciphered = aesEncrypt(text, key(), iv());
    ASSERT_TRUE(enciphered.ok());
    EXPECT_EQ(enciphered.bytes.size(), cipher) << plain;
    const Result back = aesDecrypt(enciphered.bytes, key(), iv());
    ASSERT_TRUE(back.ok()) << plain;
    EXPECT_EQ(back.bytes, text);
  }
}

TEST_F(AesTest, BadInputFailsWithoutThrowing) {
  const std::string cipher = aesEncrypt("{\"level\":12,\"name\":\"Azure\"}", key(), iv()).bytes;
  std::string otherKey = keyBytes;
  otherKey[0] ^= 0x55;
  const std::span<const std::uint8_t> wrongKey(reinterpret_cast<const std::uint8_t*>(otherKey.data()), 16);
  // The cipher text carries no checksum, so a wrong key shows only as invalid padding. Another key
  // or text could by chance decrypt to valid padding, so changing these fixed values may change
  // the outcome.
  EXPECT_FALSE(aesDecrypt(cipher, wrongKey, iv()).ok());
  EXPECT_FALSE(aesDecrypt(cipher.substr(0, cipher.size() - 1), key(), iv()).ok());
  EXPECT_FALSE(aesDecrypt(cipher.substr(0, cipher.size() - 16) + std::string(16, 'x'), key(), iv()).ok());
  EXPECT_FALSE(aesEncrypt("text", key().first(15), iv()).ok());
  EXPECT_FALSE(aesEncrypt("text", key(), iv().first(8)).ok());
  const Result refused = aesDecrypt(cipher, key().first(0), iv());
  EXPECT_FALSE(refused.ok());
  // The error text must not repeat the key.
  EXPECT_EQ(refused.error.find(keyBytes), std::string::npos);
}

TEST(TextTest, ByteOrderMarkIsDropped) {
  EXPECT_EQ(stripUtf8Bom("\xEF\xBB\xBF{}"), "{}");
  EXPECT_EQ(stripUtf8Bom("{}"), "{}");
  // Two of the three mark bytes are not a mark and stay in place.
  EXPECT_EQ(stripUtf8Bom("\xEF\xBB"), "\xEF\xBB");
}

}  // namespace
