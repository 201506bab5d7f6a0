/*
 * Maps encoding names to a TextEncoding through ICU, decodes file bytes to UTF-8, and encodes
 * UTF-8 back. decode_text lets a byte order mark override the configured encoding and checks UTF-8
 * directly. Other encodings go through strict ICU converters, and the result is accepted only when
 * converting back reproduces the original bytes exactly. encode_text uses the same strict
 * conversion, so a character the target cannot hold fails instead of becoming a substitute. Each
 * conversion opens its own converters, so no converter state is shared between calls.
 */
#include "support/text_encoding.h"

#include <unicode/ucnv.h>

#include <array>
#include <memory>

#include "support/text.h"

namespace refwright {
namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A converter that stops at the first illegal byte sequence or unmappable character instead of
// substituting one: a substitute would change the user's file.
Converter open_strict(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status));
  if (U_FAILURE(status)) return nullptr;
  // Callback errors accumulate in status, so the single check after both calls covers both.
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
  if (U_FAILURE(status)) return nullptr;
  return converter;
}

const char* converter_name(const TextEncoding& encoding) {
  switch (encoding.kind) {
    case TextEncoding::Kind::Utf8:
      return "UTF-8";
    case TextEncoding::Kind::Utf16Le:
      return "UTF-16LE";
    case TextEncoding::Kind::Utf16Be:
      return "UTF-16BE";
    case TextEncoding::Kind::Other:
      break;
  }
  return encoding.name.c_str();
}

// All of `in`, converted; false when a byte sequence is illegal in `from` or a character cannot
// be written in `to`.
bool convert(const char* to_name, const char* from_name, std::string_view in, std::string& out) {
  const Converter to = open_strict(to_name);
  const Converter from = open_strict(from_name);
  if (!to || !from) return false;
  // Three output bytes per input byte plus some slack is a first guess; on overflow the buffer
  // doubles and the conversion continues.
  out.resize(in.size() * 3 + 16);
  std::array<UChar, 1024> pivot{};
  UChar* pivot_source = pivot.data();
  UChar* pivot_target = pivot.data();
  const char* source = in.data();
  std::size_t written = 0;
  // Only the first call resets the converters. Later calls keep the source position, the pivot
  // contents and the written count, so doubling the output loses nothing.
  bool reset = true;
  for (;;) {
    char* target = out.data() + written;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_convertEx(to.get(), from.get(), &target, out.data() + out.size(), &source,
                   in.data() + in.size(), pivot.data(), &pivot_source, &pivot_target,
                   pivot.data() + pivot.size(), static_cast<UBool>(reset ? 1 : 0),
                   static_cast<UBool>(1), &status);
    // target is recomputed from written on each pass because resizing can move the buffer.
    written = static_cast<std::size_t>(target - out.data());
    reset = false;
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.resize(out.size() * 2);
      continue;
    }
    out.resize(written);
    // Any other error, such as a sequence stopped by the STOP callbacks, yields false with the
    // partial output kept.
    return U_SUCCESS(status);
  }
}

TextEncoding::Kind marked_kind(std::string_view bytes, const TextEncoding& unmarked,
                               TextEncoding& encoding) {
  // Only the kind is returned for a marked input; the caller fills the name. Without a mark,
  // `unmarked` is copied whole, name included.
  const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  if (starts("\xFF\xFE")) return TextEncoding::Kind::Utf16Le;
  if (starts("\xFE\xFF")) return TextEncoding::Kind::Utf16Be;
  if (starts("\xEF\xBB\xBF")) return TextEncoding::Kind::Utf8;
  encoding = unmarked;
  return unmarked.kind;
}

}  // namespace

Expected<TextEncoding> find_text_encoding(std::string_view name) {
  const std::string requested(name);
  const Converter converter = open_strict(requested.c_str());
  if (!converter) return Failure{"no text encoding is named `" + requested + "`"};
  UErrorCode status = U_ZERO_ERROR;
  // ICU accepts aliases, so the canonical name decides: an alias of a UTF-16 form maps to its
  // built-in kind, while other encodings keep the name as it was requested.
  const std::string_view canonical = ucnv_getName(converter.get(), &status);
  TextEncoding encoding;
  if (canonical == "UTF-8") return encoding;
  if (canonical == "UTF-16LE") return TextEncoding{TextEncoding::Kind::Utf16Le, "UTF-16LE"};
  if (canonical == "UTF-16BE") return TextEncoding{TextEncoding::Kind::Utf16Be, "UTF-16BE"};
  return TextEncoding{TextEncoding::Kind::Other, requested};
}

Expected<DecodedText> decode_text(std::string bytes, const TextEncoding& unmarked) {
  DecodedText decoded;
  decoded.encoding.kind = marked_kind(bytes, unmarked, decoded.encoding);
  if (decoded.encoding.kind != TextEncoding::Kind::Other)
    decoded.encoding.name = converter_name(decoded.encoding);
  const Failure invalid{"stream did not contain valid " + decoded.encoding.name};
  // The mark is not stripped: UTF-8 bytes move into the result as they are, a leading EF BB BF
  // included.
  if (decoded.encoding.kind == TextEncoding::Kind::Utf8) {
    if (!is_valid_utf8(bytes)) return invalid;
    decoded.utf8 = std::move(bytes);
    return decoded;
  }
  const char* name = converter_name(decoded.encoding);
  if (!convert("UTF-8", name, bytes, decoded.utf8)) return invalid;
  // Converters with one-way mappings would change bytes the user never touched.
  std::string again;
  if (!convert(name, "UTF-8", decoded.utf8, again) || again != bytes) return invalid;
  return decoded;
}

Expected<std::string> encode_text(std::string utf8, const TextEncoding& encoding) {
  // UTF-8 output is the input itself, with no conversion.
  if (encoding.kind == TextEncoding::Kind::Utf8) return utf8;
  std::string encoded;
  if (!convert(converter_name(encoding), "UTF-8", utf8, encoded))
    return Failure{"the migrated text holds a character that " + encoding.name + " cannot encode"};
  return encoded;
}

}  // namespace refwright
