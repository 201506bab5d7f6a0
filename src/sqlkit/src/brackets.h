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

// Every opener in token order with the index of its closer (kNoPartner while it is open). A
// closer without an opener is not recorded: the grammar rejects it where it stands.
class BracketPairs {
 public:
  struct Pair {
    std::uint32_t opener;
    std::uint32_t closer;
  };
  std::vector<Pair> pairs;
  BracketFault fault;

  // The closer of the opener at token `index`; kNoPartner when there is none. The parser asks in
  // rising order nearly always, so the pair after the last one found is tried first.
  std::uint32_t closer_of(std::uint32_t index) const {
    if (last_ + 1 < pairs.size() && pairs[last_ + 1].opener == index) return pairs[++last_].closer;
    if (last_ < pairs.size() && pairs[last_].opener == index) return pairs[last_].closer;
    return search(index);
  }

 private:
  std::uint32_t search(std::uint32_t index) const;
  mutable std::size_t last_ = 0;
};

// Told by the tokenizer of each bracket and of each place where every group must end, in order.
// Tokens of other kinds cost nothing.
class BracketPairer {
 public:
  // `source_size` sizes the buffers: real SQL has about one bracket pair per 80 bytes.
  BracketPairer(BracketPairs& out, std::size_t source_size) : out_(out) {
    out_ = {};
    out_.pairs.reserve(source_size / 64 + 16);
    open_.reserve(32);
  }

  void open(std::uint32_t index, TokenKind closer) {
    open_.push_back({static_cast<std::uint32_t>(out_.pairs.size()), closer});
    out_.pairs.push_back({index, kNoPartner});
  }
  void close(std::uint32_t index, TokenKind closer) {
    if (!open_.empty() && open_.back().closer == closer) {
      out_.pairs[open_.back().slot].closer = index;
      open_.pop_back();
    } else if (!open_.empty()) {
      end_groups(index);
    }  // else a stray closer
  }
  // A batch separator, a client delimiter or the end of the text: no group spans them.
  void end_groups(std::uint32_t index);

 private:
  struct Open {
    std::uint32_t slot;  // in out_.pairs
    TokenKind closer;
  };
  BracketPairs& out_;
  std::vector<Open> open_;  // the brackets not closed yet, innermost last
};

}  // namespace sqlkit
