#pragma once
// Letter case as SQL folds it for unquoted words: only the ASCII letters fold, every other byte
// (UTF-8 sequences included) compares as it is. Keyword lookup, word tests of the parser and the
// name comparisons of aliases and CTEs all use this one rule.

#include <string_view>

namespace sqlkit {

constexpr char ascii_upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

constexpr char ascii_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// True when `a` and `b` spell the same word up to ASCII letter case. Bytes that differ only in
// bit 0x20 are the same letter when that bit folded gives one; keyword lookup runs this per word.
constexpr bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const int diff = a[i] ^ b[i];
    if (diff == 0) continue;
    const int lower = a[i] | 0x20;
    if (diff != 0x20 || lower < 'a' || lower > 'z') return false;
  }
  return true;
}

}  // namespace sqlkit
