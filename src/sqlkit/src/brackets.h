#pragma once
// Bracket pairing, done by the tokenizer as it goes (as Carbon's lexer does): every ( [ { knows
// its closer and every closer its opener, so the parser jumps over a group instead of rescanning
// it, and an unclosed bracket is found in this one place.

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

// The openers in token order, each with the index of its closer (kNoPartner while open). A closer
// without an opener is not recorded: the grammar rejects it where it stands.
struct BracketPairs {
  std::vector<std::uint32_t> openers;
  std::vector<std::uint32_t> closers;
  BracketFault fault;

  // The closer of the opener at token `index`; kNoPartner when `index` holds no opener.
  std::uint32_t closer_of(std::uint32_t index) const;
};

// Told by the tokenizer of each bracket and of each place where every group must end, in order.
// Tokens of other kinds cost nothing.
class BracketPairer {
 public:
  // `source_size` sizes the buffers: real SQL has about one bracket pair per 80 bytes.
  BracketPairer(BracketPairs& out, std::size_t source_size) : out_(out) {
    out_ = {};
    out_.openers.reserve(source_size / 64 + 16);
    out_.closers.reserve(source_size / 64 + 16);
    open_.reserve(32);
  }

  void open(std::uint32_t index, TokenKind closer) {
    open_.push_back({static_cast<std::uint32_t>(out_.openers.size()), closer});
    out_.openers.push_back(index);
    out_.closers.push_back(kNoPartner);
  }
  void close(std::uint32_t index, TokenKind closer);
  // A batch separator, a client delimiter or the end of the text: no group spans them.
  void end_groups(std::uint32_t index);

 private:
  struct Open {
    std::uint32_t slot;  // in out_.openers
    TokenKind closer;
  };
  BracketPairs& out_;
  std::vector<Open> open_;  // the brackets not closed yet, innermost last
};

}  // namespace sqlkit
