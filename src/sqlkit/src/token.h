#pragma once
// A token is a small record over the source: kind, flags, keyword id and byte range. Whitespace and
// comments are not tokens; they are the bytes between two tokens, so the source is never copied.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "keywords.h"

namespace sqlkit {

enum class TokenKind : std::uint8_t {
#define TOKEN(name, text) name,
#include "token_kinds.def"
};

inline constexpr TokenKind kTokenKinds[] = {
#define TOKEN(name, text) TokenKind::name,
#include "token_kinds.def"
};
// How many token kinds there are, for tables indexed by kind.
inline constexpr std::size_t kTokenKindCount = std::size(kTokenKinds);

std::string_view token_kind_text(TokenKind kind);

// Token flags.
inline constexpr std::uint8_t TF_SPACE_BEFORE = 1u << 0;  // whitespace or a comment precedes it
inline constexpr std::uint8_t TF_LINE_START = 1u << 1;    // first token of its line
// A word holding a placeholder another tool fills in before the SQL runs (${x}, $(x), <% x %>),
// or a client tool's variable (psql :x, SnowSQL &x), which is a Template that may be a name part.
inline constexpr std::uint8_t TF_PLACEHOLDER = 1u << 2;

struct Token {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  TokenKind kind = TokenKind::Eof;
  std::uint8_t flags = 0;
  Kw keyword = KW_NONE;  // for Word tokens that spell a keyword
};
static_assert(sizeof(Token) == 12);

// A dbt template ({{ ... }}): the name it stands in is dbt's already. A client variable is a
// Template too, but only a part of the name.
inline bool is_dbt_template(const Token& t) {
  return t.kind == TokenKind::Template && (t.flags & TF_PLACEHOLDER) == 0;
}

}  // namespace sqlkit
