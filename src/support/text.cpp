/*
 * Builds the shared text helpers on one UTF-8 decoder, sequence_length, which gives either a
 * well-formed sequence's length or the size of one maximal invalid subpart. lossy_utf8 and
 * is_valid_utf8 walk their input with it. display_path feeds a path's bytes through lossy_utf8,
 * and quoted_path walks that output to escape control characters. unicode_lower lowers ASCII
 * directly and otherwise goes through ICU's UTF-16 functions, returning the input unchanged when
 * ICU reports a failure.
 */
#include "support/text.h"

#include <fmt/format.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <cstdint>
#include <memory>

namespace refwright {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at `at`, or 0 with `invalid_length` set to the length of the
// maximal subpart (at least 1) that has to be replaced by one U+FFFD.
std::size_t sequence_length(std::string_view bytes, std::size_t at, std::size_t& invalid_length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  invalid_length = 1;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // Bytes 80..C1 and F5..FF never start a sequence, so they reach the else branch and are replaced
  // one byte at a time.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 needs A0 or more next, which rules out overlong forms; ED stops at 9F, which refuses the
    // surrogates D800..DFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // F0 needs 90 or more against overlong forms; F4 stops at 8F, so nothing above U+10FFFF is
    // accepted.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    // A sequence cut short by the end of input is invalid, and the bytes seen so far form the
    // subpart: a trailing E2 82 becomes one U+FFFD.
    if (at + i >= bytes.size()) return 0;
    const unsigned char next = byte(at + i);
    // Only the second byte has a narrowed range; the later ones are plain continuation bytes.
    const unsigned char min = i == 1 ? low : 0x80;
    const unsigned char max = i == 1 ? high : 0xBF;
    if (next < min || next > max) return 0;
    // For F0 9F 41, the 9F passes and invalid_length becomes 2; then 41 fails, so F0 9F become one
    // U+FFFD and 41 is read again as ASCII.
    invalid_length = i + 1;
  }
  return length;
}

bool is_ascii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

void append_escaped(std::string& out, char32_t c) {
  switch (c) {
    case U'"':
      out += "\\\"";
      return;
    case U'\\':
      out += "\\\\";
      return;
    case U'\n':
      out += "\\n";
      return;
    case U'\t':
      out += "\\t";
      return;
    case U'\r':
      out += "\\r";
      return;
    case U'\0':
      out += "\\0";
      return;
    default:
      fmt::format_to(std::back_inserter(out), "\\u{{{:x}}}", static_cast<std::uint32_t>(c));
  }
}

}  // namespace

std::string lossy_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t invalid_length = 0;
    const std::size_t length = sequence_length(bytes, at, invalid_length);
    if (length == 0) {
      out += kReplacement;
      at += invalid_length;
    } else {
      out.append(bytes.substr(at, length));
      at += length;
    }
  }
  return out;
}

bool is_valid_utf8(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t invalid_length = 0;
    const std::size_t length = sequence_length(bytes, at, invalid_length);
    // Uses the same decoder as lossy_utf8, so both judge validity alike.
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string display_path(const std::filesystem::path& path) {
  return lossy_utf8(path.native());
}

std::string unicode_lower(std::string_view utf8) {
  // ASCII needs no Unicode tables and skips all three ICU conversions.
  if (is_ascii(utf8)) {
    std::string out(utf8);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
  }
  UErrorCode status = U_ZERO_ERROR;
  int32_t utf16_length = 0;
  const auto input_length = static_cast<int32_t>(utf8.size());
  // A null buffer with zero capacity only measures the length. ICU then reports a buffer overflow,
  // which is why status is reset before the real call. Invalid bytes become U+FFFD.
  u_strFromUTF8WithSub(nullptr, 0, &utf16_length, utf8.data(), input_length, 0xFFFD, nullptr,
                       &status);
  status = U_ZERO_ERROR;
  std::u16string utf16(static_cast<std::size_t>(utf16_length), u'\0');
  u_strFromUTF8WithSub(utf16.data(), utf16_length, nullptr, utf8.data(), input_length, 0xFFFD,
                       nullptr, &status);
  if (U_FAILURE(status)) return std::string(utf8);

  // Full mappings can grow the text (U+0130 becomes two code units); retry with the needed size.
  std::u16string lower(utf16.size() + 8, u'\0');
  status = U_ZERO_ERROR;
  // The empty locale ID selects ICU's root locale, so no language-specific rule, such as Turkish
  // dotted I, applies.
  int32_t lower_length = u_strToLower(lower.data(), static_cast<int32_t>(lower.size()),
                                      utf16.data(), utf16_length, "", &status);
  // On overflow u_strToLower returns the full length it needs, so the second call fits exactly.
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    lower.assign(static_cast<std::size_t>(lower_length), u'\0');
    status = U_ZERO_ERROR;
    lower_length =
        u_strToLower(lower.data(), lower_length, utf16.data(), utf16_length, "", &status);
  }
  if (U_FAILURE(status)) return std::string(utf8);

  int32_t out_length = 0;
  status = U_ZERO_ERROR;
  u_strToUTF8(nullptr, 0, &out_length, lower.data(), lower_length, &status);
  std::string out(static_cast<std::size_t>(out_length), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), out_length, nullptr, lower.data(), lower_length, &status);
  if (U_FAILURE(status)) return std::string(utf8);
  return out;
}

std::string quoted_path(const std::filesystem::path& path) {
  const std::string text = display_path(path);
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  std::size_t at = 0;
  // display_path yields valid UTF-8, so sequence_length never returns 0 here and each step
  // advances.
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      const auto c = static_cast<char32_t>(lead);
      if (c < 0x20 || c == 0x7F || c == U'"' || c == U'\\') {
        append_escaped(out, c);
      } else {
        out += static_cast<char>(lead);
      }
      ++at;
      continue;
    }
    std::size_t invalid_length = 0;
    const std::size_t length = sequence_length(text, at, invalid_length);
    // C1 control characters (U+0080..U+009F) are the two-byte sequences C2 80..C2 9F.
    const auto second = length == 2 ? static_cast<unsigned char>(text[at + 1]) : 0;
    if (lead == 0xC2 && second >= 0x80 && second <= 0x9F) {
      append_escaped(out, static_cast<char32_t>(second));
    } else {
      out.append(text, at, length);
    }
    at += length;
  }
  out += '"';
  return out;
}

}  // namespace refwright
