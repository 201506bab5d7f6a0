// libFuzzer target for the tokenizer, in every dialect: tokens are ordered, never overlap and stay
// inside the input, so gaps plus token texts give the input back byte for byte; a gap holds nothing
// that the tokenizer would read as a token on its own (only whitespace, comments and dbt
// directives); a failed run names a place inside the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "sqlkit/dialect_caps.h"
#include "tokenizer.h"

namespace {

void check(std::string_view source, const sqlkit::Dialect& dialect) {
  std::vector<sqlkit::Token> tokens;
  sqlkit::TokenizeError error;
  if (!sqlkit::tokenize(source, dialect, tokens, error)) {
    if (error.message == nullptr || error.offset > source.size()) std::abort();
    return;
  }
  if (tokens.empty() || tokens.back().kind != sqlkit::TokenKind::Eof ||
      tokens.back().end != source.size())
    std::abort();
  std::string rebuilt;
  rebuilt.reserve(source.size());
  std::vector<sqlkit::Token> gap_tokens;
  std::uint32_t at = 0;
  for (const sqlkit::Token& t : tokens) {
    if (t.begin < at || t.end < t.begin || t.end > source.size()) std::abort();
    const std::string_view gap = source.substr(at, t.begin - at);
    // The first gap may hold a byte-order mark, which only counts at the very start.
    if (!gap.empty() && at > 0) {
      gap_tokens.clear();
      if (!sqlkit::tokenize(gap, dialect, gap_tokens, error) || gap_tokens.size() != 1)
        std::abort();
    }
    rebuilt += gap;
    rebuilt += source.substr(t.begin, t.end - t.begin);
    at = t.end;
  }
  if (rebuilt != source) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  for (int k = 0; k <= static_cast<int>(sqlkit::DialectKind::Generic); ++k)
    check(source, sqlkit::dialect(static_cast<sqlkit::DialectKind>(k)));
  return 0;
}
