#include "brackets.h"

namespace sqlkit {
namespace {

TokenKind closer_of(TokenKind opener) {
  switch (opener) {
    case TokenKind::LParen:
      return TokenKind::RParen;
    case TokenKind::LBracket:
      return TokenKind::RBracket;
    default:
      return TokenKind::RBrace;
  }
}

}  // namespace

BracketFault pair_brackets(const std::vector<Token>& tokens, std::vector<std::uint32_t>& partners) {
  partners.assign(tokens.size(), kNoPartner);
  std::vector<std::uint32_t> open;  // indices of the brackets not closed yet
  BracketFault fault;
  const auto n = static_cast<std::uint32_t>(tokens.size());
  for (std::uint32_t i = 0; i < n; ++i) {
    switch (tokens[i].kind) {
      case TokenKind::LParen:
      case TokenKind::LBracket:
      case TokenKind::LBrace:
        open.push_back(i);
        break;
      case TokenKind::RParen:
      case TokenKind::RBracket:
      case TokenKind::RBrace:
        if (open.empty()) break;
        if (closer_of(tokens[open.back()].kind) != tokens[i].kind) {
          if (!fault.found()) fault = {i, closer_of(tokens[open.back()].kind)};
          open.clear();
          break;
        }
        partners[i] = open.back();
        partners[open.back()] = i;
        open.pop_back();
        break;
      case TokenKind::Delimiter:
      case TokenKind::BatchSeparator:
      case TokenKind::Eof:
        // A group never spans a batch or a client delimiter.
        if (!open.empty() && !fault.found()) fault = {i, closer_of(tokens[open.back()].kind)};
        open.clear();
        break;
      default:
        break;
    }
  }
  return fault;
}

}  // namespace sqlkit
