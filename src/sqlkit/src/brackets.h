#pragma once
// Bracket pairing, done once after tokenizing (as Carbon's lexer does): every ( [ { knows its
// closer and every closer its opener, so the parser jumps over a group instead of rescanning it,
// and an unclosed bracket is found in this one place.

#include <cstdint>
#include <vector>

#include "token.h"

namespace sqlkit {

inline constexpr std::uint32_t kNoPartner = 0xFFFFFFFFu;

// The first bracket left open: the token where its group had to end (a closer of another kind, a
// batch separator, a client delimiter or the end of the text) and the closer that was expected.
struct BracketFault {
  std::uint32_t token = kNoPartner;
  TokenKind expected = TokenKind::RParen;
  bool found() const { return token != kNoPartner; }
};

// partners[i] is the index of the partner of bracket token i (kNoPartner for other tokens and for
// a closer without an opener, which the grammar rejects where it stands). Returns the first fault.
BracketFault pair_brackets(const std::vector<Token>& tokens, std::vector<std::uint32_t>& partners);

}  // namespace sqlkit
