#pragma once
// The encodings source files come in, and the way from their bytes to the UTF-8 the parser reads
// and back. Conversion goes through ICU; a file is only ever written back in the encoding it was
// read in, so its bytes stay the same outside the text that was replaced.

#include <string>
#include <string_view>

#include "support/expected.h"

namespace refwright {

struct TextEncoding {
  enum class Kind : unsigned char { Utf8, Utf16Le, Utf16Be, Other };
  Kind kind = Kind::Utf8;
  std::string name = "UTF-8";  // ICU's canonical name; what messages show

  bool operator==(const TextEncoding&) const = default;
};

// The encoding an ICU converter name or alias ("windows-1252", "latin1", "utf8") stands for, or
// a message saying that ICU knows no such converter.
Expected<TextEncoding> find_text_encoding(std::string_view name);

struct DecodedText {
  std::string utf8;
  TextEncoding encoding;
};

// A UTF-16 byte-order mark (either order) makes the file UTF-16 and a UTF-8 mark makes it UTF-8;
// any other file is read in `unmarked`. The mark stays in the text (as U+FEFF), so writing the
// text back writes the mark again. Bytes that are not valid in the encoding, or that would not
// come back the same when written again, fail with "stream did not contain valid <name>".
Expected<DecodedText> decode_text(std::string bytes, const TextEncoding& unmarked);

// The UTF-8 text in `encoding`; a character the encoding cannot hold fails with a message that
// names it.
Expected<std::string> encode_text(std::string utf8, const TextEncoding& encoding);

}  // namespace refwright
