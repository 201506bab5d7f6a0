#pragma once
// Splits a source text into flat tokens for one dialect. The invariant: the bytes between tokens
// are whitespace, comments and dbt directives ({% %}, {# #}) only, and tokens never overlap, so
// gaps plus token texts give the source back byte for byte. A UTF-8 byte-order mark at the start is
// a gap.

#include <cstdint>
#include <string_view>
#include <vector>

#include "brackets.h"
#include "sqlkit/dialect_caps.h"
#include "token.h"

namespace sqlkit {

struct TokenizeError {
  const char* message = nullptr;  // "Unterminated string literal"
  std::uint32_t offset = 0;       // where the faulty construct starts
};

// Appends the tokens of `source` to `out`, ending with one Eof token at the end of the source, and
// pairs their brackets into `brackets` when given. Returns false (and fills `error`) on an
// unterminated string, comment, quoted name or template.
bool tokenize(std::string_view source, const Dialect& dialect, std::vector<Token>& out,
              TokenizeError& error, BracketPairs* brackets = nullptr);

}  // namespace sqlkit
