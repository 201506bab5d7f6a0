/*
 * Checks how named encodings are looked up, how bytes are decoded to UTF-8 and encoded back, and
 * which errors each direction gives. Decoding detects a byte order mark before the configured
 * encoding is used, and returns the encoding it actually used, so encoding the UTF-8 back with
 * that encoding must give the original bytes. The helpers build lookups that let a test keep
 * running when a name fails, and build UTF-16LE input from code units.
 */
#include "support/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace refwright {
namespace {

using namespace std::string_literals;

// A failed lookup is recorded as a test failure, and a default encoding is returned so the loop
// can still report its later checks.
TextEncoding named(std::string_view name) {
  auto encoding = find_text_encoding(name);
  EXPECT_TRUE(encoding) << name;
  return encoding ? *encoding : TextEncoding{};
}

// Each code unit becomes its low byte then its high byte, so U+00E9 gives E9 00.
std::string utf16le(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

TEST(TextEncoding, NamesResolveThroughIcuAliases) {
  EXPECT_EQ(named("utf8").kind, TextEncoding::Kind::Utf8);
  EXPECT_EQ(named("UTF-16LE").kind, TextEncoding::Kind::Utf16Le);
  // An encoding other than UTF-8 or UTF-16 reports the Other kind, while `name` keeps the name as
  // it was asked for.
  EXPECT_EQ(named("windows-1252").kind, TextEncoding::Kind::Other);
  EXPECT_EQ(named("latin1").name, "latin1");
  const auto unknown = find_text_encoding("klingon-9");
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().message, "no text encoding is named `klingon-9`");
}

// Each file comes back byte for byte: the mark, CRLF, GO lines and letters outside ASCII.
TEST(TextEncoding, FilesRoundTripInTheEncodingTheyWereReadIn) {
  const struct {
    std::string bytes;
    std::string_view unmarked;
    std::string_view utf8;
    TextEncoding::Kind kind;
  } cases[] = {
      {"\xFF\xFE"s + utf16le(u"-- caf\u00e9\r\nSELECT 1\r\nGO\r\n"), "utf-8",
       "\xEF\xBB\xBF-- caf\xC3\xA9\r\nSELECT 1\r\nGO\r\n", TextEncoding::Kind::Utf16Le},
      {"\xFE\xFF\0S\0E\0L\0\r\0\n"s, "windows-1252", "\xEF\xBB\xBFSEL\r\n",
       TextEncoding::Kind::Utf16Be},
      {"-- r\xE9sum\xE9\r\nSELECT '\xE9t\xE9 \x80'\r\n", "windows-1252",
       "-- r\xC3\xA9sum\xC3\xA9\r\nSELECT '\xC3\xA9t\xC3\xA9 \xE2\x82\xAC'\r\n",
       TextEncoding::Kind::Other},
      // A UTF-8 mark wins over the configured encoding.
      {"\xEF\xBB\xBFSELECT '\xC3\xA9'", "latin1", "\xEF\xBB\xBFSELECT '\xC3\xA9'",
       TextEncoding::Kind::Utf8},
      {"", "windows-1252", "", TextEncoding::Kind::Other},
  };
  // The configured encoding is used only for unmarked input; a UTF-16 mark is kept in the UTF-8
  // text as EF BB BF, so encoding it back restores the same mark.
  for (const auto& c : cases) {
    auto decoded = decode_text(c.bytes, named(c.unmarked));
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(decoded->utf8, c.utf8);
    EXPECT_EQ(decoded->encoding.kind, c.kind);
    auto encoded = encode_text(decoded->utf8, decoded->encoding);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(*encoded, c.bytes);
  }
}

// Errors name the encoding that was actually used for decoding: a UTF-16LE mark overrides the
// configured UTF-8, and an odd byte count or an unpaired surrogate both fail.
TEST(TextEncoding, InvalidBytesAreTheReadErrorOfTheirEncoding) {
  const struct {
    std::string bytes;
    std::string_view unmarked;
    std::string_view message;
  } cases[] = {
      {"SELECT \xFF", "utf-8", "stream did not contain valid UTF-8"},
      {"\xFF\xFES\0E\0L"s, "utf-8", "stream did not contain valid UTF-16LE"},  // odd length
      {"\xFF\xFE"s + utf16le(u"a\xD800"), "utf-8", "stream did not contain valid UTF-16LE"},
      {"SELECT '\xE9'", "us-ascii", "stream did not contain valid us-ascii"},
  };
  for (const auto& c : cases) {
    const auto decoded = decode_text(c.bytes, named(c.unmarked));
    ASSERT_FALSE(decoded) << c.message;
    EXPECT_EQ(decoded.error().message, c.message);
  }
}

// Encoding never substitutes a character the target lacks; it fails and names the encoding.
TEST(TextEncoding, ACharacterTheEncodingLacksIsAWriteError) {
  const auto encoded = encode_text("SELECT * FROM {{ ref('\xC5\xB8') }}", named("latin1"));
  ASSERT_FALSE(encoded);
  EXPECT_EQ(encoded.error().message,
            "the migrated text holds a character that latin1 cannot encode");
}

}  // namespace
}  // namespace refwright
