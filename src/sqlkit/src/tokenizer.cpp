#include "tokenizer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace sqlkit {

std::string_view token_kind_text(TokenKind kind) {
  static constexpr std::string_view kTexts[] = {
#define TOKEN(name, text) text,
#include "token_kinds.def"
  };
  return kTexts[static_cast<int>(kind)];
}

namespace {

// What a byte can start or continue. Bytes >= 0x80 are parts of UTF-8 letters.
enum ByteClass : std::uint8_t {
  BC_OTHER,
  BC_SPACE,
  BC_NEWLINE,
  BC_LETTER,
  BC_DIGIT,
  BC_PUNCT,
};

constexpr std::array<std::uint8_t, 256> build_classes() {
  std::array<std::uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    std::uint8_t k = BC_OTHER;
    if (c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r')
      k = BC_SPACE;
    else if (c == '\n')
      k = BC_NEWLINE;
    else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80)
      k = BC_LETTER;
    else if (c >= '0' && c <= '9')
      k = BC_DIGIT;
    else if (c > ' ' && c < 0x7F)
      k = BC_PUNCT;
    t[static_cast<std::size_t>(c)] = k;
  }
  return t;
}

constexpr auto kClasses = build_classes();

constexpr bool is_operator_char(char c) {
  switch (c) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '<':
    case '>':
    case '=':
    case '~':
    case '!':
    case '@':
    case '#':
    case '%':
    case '^':
    case '&':
    case '|':
    case '`':
    case '?':
      return true;
    default:
      return false;
  }
}

class Tokenizer {
 public:
  Tokenizer(std::string_view source, const Dialect& dialect, std::vector<Token>& out,
            TokenizeError& error, BracketPairer& pairer)
      : src_(source.data()),
        size_(static_cast<std::uint32_t>(source.size())),
        d_(dialect),
        out_(out),
        error_(error),
        pairer_(pairer) {
    for (int c = 0; c < 256; ++c) {
      const std::uint8_t k = kClasses[static_cast<std::size_t>(c)];
      ident_[static_cast<std::size_t>(c)] = k == BC_LETTER || k == BC_DIGIT;
    }
    if (d_.dollar_in_identifiers) ident_['$'] = true;
    if (d_.at_hash_in_identifiers) ident_['@'] = ident_['#'] = true;
    if (d_.nbsp_spaces) ident_[0xC2] = false;
    if (d_.unicode_spaces) ident_[0xE2] = ident_[0xE3] = false;
    placeholder_next_['$'] = true;
    if (d_.dollar_in_identifiers) placeholder_next_['{'] = true;
    if (d_.dollar_in_identifiers && d_.sqlcmd_commands) placeholder_next_['('] = true;
    if (d_.template_parameters || d_.percent_placeholders) placeholder_next_['<'] = true;
  }

  bool run() {
    std::uint32_t pos = 0;
    if (size_ >= 3 && std::memcmp(src_, "\xEF\xBB\xBF", 3) == 0) pos = 3;
    std::uint8_t flags = TF_LINE_START;
    while (true) {
      // Gaps: whitespace, comments, dbt directives.
      while (pos < size_) {
        const unsigned char c = byte(pos);
        const std::uint8_t k = kClasses[c];
        if (k == BC_SPACE) {
          ++pos;
          if (pos < size_ && src_[pos] == ' ') pos = spaces_end(pos + 1);
          flags |= TF_SPACE_BEFORE;
          continue;
        }
        if (k == BC_NEWLINE) {
          ++pos;
          flags |= TF_SPACE_BEFORE | TF_LINE_START;
          continue;
        }
        const std::uint32_t skipped = skip_comment(pos);
        if (skipped == kFailed) return false;
        if (skipped == pos) break;
        pos = skipped;
        flags |= TF_SPACE_BEFORE;
      }
      if (pos >= size_) break;
      Token tok;
      tok.begin = pos;
      tok.flags = flags;
      flags = 0;
      if (!read_token(pos, tok)) return false;
      pos = tok.end;
      out_.push_back(tok);
      if (d_.psql_meta_commands) pos = copy_data_after(tok, pos);
    }
    Token eof;
    eof.begin = eof.end = size_;
    eof.kind = TokenKind::Eof;
    eof.flags = flags;
    pairer_.end_groups(next_index());
    out_.push_back(eof);
    return true;
  }

 private:
  static constexpr std::uint32_t kFailed = 0xFFFFFFFFu;

  unsigned char byte(std::uint32_t i) const { return static_cast<unsigned char>(src_[i]); }
  char at(std::uint32_t i) const { return i < size_ ? src_[i] : '\0'; }

  bool fail(const char* message, std::uint32_t offset) {
    error_.message = message;
    error_.offset = offset;
    return false;
  }

  // Returns the position after a comment or directive starting at pos, pos itself when none starts
  // there, kFailed when one is unterminated.
  std::uint32_t skip_comment(std::uint32_t pos) {
    const char c = src_[pos];
    const char n = at(pos + 1);
    if (c == '-' && n == '-') return line_end(pos + 2);
    if (static_cast<unsigned char>(c) >= 0x80) return pos + unicode_space_size(pos);
    if ((c == '#' && d_.hash_comments) || (c == '/' && n == '/' && d_.slash_slash_comments))
      return line_end(pos + 1);
    if (c == '/' && n == '*') {
      const std::uint32_t end = block_comment_end(pos);
      if (end == kFailed) fail("Unterminated block comment", pos);
      return end;
    }
    if (c == '{' && (n == '%' || n == '#')) {
      const char close = n == '%' ? '%' : '#';
      for (std::uint32_t i = pos + 2; i + 1 < size_; ++i)
        if (src_[i] == close && src_[i + 1] == '}') return i + 2;
      fail("Unterminated template directive", pos);
      return kFailed;
    }
    return pos;
  }

  // The position after the block comment opened at pos, kFailed when it never closes. The scan
  // jumps from '*' to '*' (and '/' to '/' where comments nest): comments are long in real scripts.
  std::uint32_t block_comment_end(std::uint32_t pos) const {
    const bool nests = d_.nested_block_comments;
    std::uint32_t depth = 1;
    std::uint32_t i = pos + 2;
    std::uint32_t star = next_of('*', i);
    std::uint32_t slash = nests ? next_of('/', i) : size_;
    while (star < size_ || slash < size_) {
      if (star < slash) {
        if (at(star + 1) != '/') {
          star = next_of('*', star + 1);
          continue;
        }
        i = star + 2;
        if (--depth == 0) return i;
      } else {
        if (at(slash + 1) != '*') {
          slash = next_of('/', slash + 1);
          continue;
        }
        i = slash + 2;
        ++depth;
      }
      if (star < i) star = next_of('*', i);
      if (nests && slash < i) slash = next_of('/', i);
    }
    return kFailed;
  }

  // Placeholders that another tool fills in before the SQL runs stand for a name, a part of one,
  // a value or a fragment: ${name} (${ns:name}) in every dialect, sqlcmd $(name), Snowflake CLI
  // <% name %>, SSMS <name, type, value>. A word that holds one is read as one Word, so
  // tbl_${id}_x or stage_$(env).orders keep their shape. The end of the placeholder at i, 0 when
  // none starts there.
  [[gnu::noinline]] std::uint32_t placeholder_end(std::uint32_t i) const {
    const char c = at(i);
    const char n = at(i + 1);
    if (c == '$' && n == '{') return closer_on_line(i + 2, '}', '}');
    if (c == '$' && n == '(' && d_.sqlcmd_commands) {
      std::uint32_t j = i + 2;
      while (j < size_ && ident_[byte(j)]) ++j;
      return j > i + 2 && at(j) == ')' ? j + 1 : 0;
    }
    if (c == '<' && n == '%' && d_.percent_placeholders) return closer_on_line(i + 2, '%', '>');
    if (c == '<' && d_.template_parameters) return template_parameter_end(i);
    return 0;
  }

  // The position after `first second` on the line from i, when some text comes before it.
  std::uint32_t closer_on_line(std::uint32_t i, char first, char second) const {
    for (std::uint32_t j = i; j < size_ && src_[j] != '\n'; ++j)
      if (src_[j] == first && (first == second || at(j + 1) == second))
        return j > i ? j + (first == second ? 1 : 2) : 0;
    return 0;
  }

  // <name, type, value> on one line: two commas outside parentheses, parentheses balanced, no
  // quote or statement end; a comparison such as IIF(a<b, 1, 2) > 0 never has that shape.
  std::uint32_t template_parameter_end(std::uint32_t i) const {
    int depth = 0;
    int commas = 0;
    for (std::uint32_t j = i + 1; j < size_; ++j) {
      switch (src_[j]) {
        case '>':
          return depth == 0 && commas == 2 && j > i + 1 ? j + 1 : 0;
        case '(':
          ++depth;
          break;
        case ')':
          if (--depth < 0) return 0;
          break;
        case ',':
          if (depth == 0) ++commas;
          break;
        case '<':
        case '\'':
        case '"':
        case ';':
        case '\n':
          return 0;
        default:
          break;
      }
    }
    return 0;
  }

  // Whether the word ending at `end` may go on into a placeholder: `tbl_${`, or `tbl_$` + `{` /
  // `(` where '$' is a name character, or `tbl_<%`.
  [[gnu::always_inline]] bool placeholder_may_follow(std::uint32_t end) const {
    return end < size_ && placeholder_next_[byte(end)] && placeholder_follows(end);
  }

  [[gnu::noinline]] bool placeholder_follows(std::uint32_t end) const {
    const char c = src_[end];
    if (c == '$' || c == '<') return placeholder_end(end) != 0;
    return src_[end - 1] == '$' && placeholder_end(end - 1) != 0;
  }

  // A word made of placeholders and name characters, from the placeholder at (or ending the
  // word before) pos.
  [[gnu::noinline]] bool read_placeholder_word(std::uint32_t pos, Token& tok) {
    tok.kind = TokenKind::Word;
    tok.keyword = KW_NONE;
    tok.flags |= TF_PLACEHOLDER;
    std::uint32_t end = pos;
    for (;;) {
      std::uint32_t p = placeholder_end(end);
      if (p == 0 && end > tok.begin && src_[end - 1] == '$') p = placeholder_end(end - 1);
      if (p == 0) break;
      end = ident_end(p);
    }
    tok.end = end;
    // SSMS's <@name, type, value> stands for a variable.
    if (src_[tok.begin] == '<' && at(tok.begin + 1) == '@' && src_[end - 1] == '>')
      tok.kind = TokenKind::Variable;
    return true;
  }

  // Indentation comes in runs of blanks: eight at a time, then one by one.
  [[gnu::always_inline]] std::uint32_t spaces_end(std::uint32_t i) const {
    constexpr std::uint64_t kEightBlanks = 0x2020'2020'2020'2020ull;
    std::uint64_t chunk;
    while (i + 8 <= size_ && (std::memcpy(&chunk, src_ + i, 8), chunk == kEightBlanks)) i += 8;
    while (i < size_ && src_[i] == ' ') ++i;
    return i;
  }

  std::uint32_t next_of(char ch, std::uint32_t i) const {
    const void* hit = i < size_ ? std::memchr(src_ + i, ch, size_ - i) : nullptr;
    return hit ? static_cast<std::uint32_t>(static_cast<const char*>(hit) - src_) : size_;
  }

  std::uint32_t line_end(std::uint32_t i) const { return next_of('\n', i); }

  [[gnu::always_inline]] std::uint32_t ident_end(std::uint32_t i) const {
    while (true) {
      while (i < size_ && ident_[byte(i)]) ++i;
      // 0xC2, 0xE2 and 0xE3 are out of ident_ where they may open a Unicode space; the other
      // letters they open go on.
      if (i + 1 >= size_ || byte(i) < 0x80 || unicode_space_size(i) != 0) return i;
      i = std::min(i + (byte(i) == 0xC2 ? 2u : 3u), size_);
    }
  }

  // The length of the Unicode space at i that the dialect counts as a space, 0 when none is there.
  std::uint32_t unicode_space_size(std::uint32_t i) const {
    const unsigned char b1 = static_cast<unsigned char>(at(i + 1));
    if (byte(i) == 0xC2) return d_.nbsp_spaces && b1 == 0xA0 ? 2 : 0;
    if ((byte(i) & 0xFE) != 0xE2 || !d_.unicode_spaces) return 0;
    const unsigned char b2 = static_cast<unsigned char>(at(i + 2));
    if (byte(i) == 0xE3) return b1 == 0x80 && b2 == 0x80 ? 3 : 0;  // U+3000, the ideographic space
    const bool space =
        (b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xAF)) || (b1 == 0x81 && b2 == 0x9F);
    return space ? 3 : 0;
  }

  // Whether only spaces or tabs stand between the previous line break and pos.
  bool alone_at_line_start(std::uint32_t pos) const {
    while (pos > 0) {
      const char c = src_[pos - 1];
      if (c == '\n' || after_bom(pos)) return true;
      if (c != ' ' && c != '\t' && c != '\r') return false;
      --pos;
    }
    return true;
  }

  // The DuckDB shell reads a dot command only between statements: inside one, .f() is a call.
  bool no_statement_pending() const {
    return out_.empty() || out_.back().kind == TokenKind::Semicolon ||
           out_.back().kind == TokenKind::ClientCommand;
  }

  // The byte-order mark opens the first line like a line start.
  bool after_bom(std::uint32_t pos) const {
    return pos == 3 && size_ >= 3 && std::memcmp(src_, "\xEF\xBB\xBF", 3) == 0;
  }

  // The index the token being read will have.
  std::uint32_t next_index() const { return static_cast<std::uint32_t>(out_.size()); }

  [[gnu::always_inline]] bool read_token(std::uint32_t pos, Token& tok) {
    if (!delimiter_.empty() && size_ - pos >= delimiter_.size() &&
        std::memcmp(src_ + pos, delimiter_.data(), delimiter_.size()) == 0) {
      tok.kind = TokenKind::Delimiter;
      tok.end = pos + static_cast<std::uint32_t>(delimiter_.size());
      pairer_.end_groups(next_index());
      return true;
    }
    const unsigned char c = byte(pos);
    switch (kClasses[c]) {
      case BC_LETTER:
        return read_word(pos, tok);
      case BC_DIGIT:
        return read_number(pos, tok);
      case BC_PUNCT:
        return read_punct(pos, tok);
      default:
        tok.kind = TokenKind::Error;
        tok.end = pos + 1;
        return true;
    }
  }

  [[gnu::always_inline]] bool read_word(std::uint32_t pos, Token& tok) {
    const char c = src_[pos];
    const char n = at(pos + 1);
    // String prefixes: N'..', E'..', X'..', B'..', U&'..', r'..', b'..', rb'..', _charset'..'.
    if (n == '\'' || (n == '"' && (d_.raw_strings || d_.byte_strings))) {
      const char u = static_cast<char>(c & ~0x20);
      if ((u == 'N' && d_.national_strings) || (u == 'X' && d_.hex_strings) ||
          (u == 'B' && (d_.bit_strings || d_.byte_strings)) || (u == 'R' && d_.raw_strings)) {
        if (n == '"' && u != 'R' && u != 'B') return read_plain_word(pos, tok);
        return read_string(pos + 1, tok, u == 'R' ? kRaw : 0);
      }
      if (u == 'E' && d_.escape_strings && n == '\'') return read_string(pos + 1, tok, kEscapes);
    }
    if (d_.raw_strings && (n == 'r' || n == 'R' || n == 'b' || n == 'B')) {
      const char u = static_cast<char>(c & ~0x20);
      const char u2 = static_cast<char>(n & ~0x20);
      const char q = at(pos + 2);
      if ((q == '\'' || q == '"') && ((u == 'R' && u2 == 'B') || (u == 'B' && u2 == 'R')))
        return read_string(pos + 2, tok, kRaw);
    }
    if ((c == 'U' || c == 'u') && n == '&' && at(pos + 2) == '\'' && d_.unicode_strings)
      return read_string(pos + 2, tok, 0);
    if ((c == 'U' || c == 'u') && n == '&' && at(pos + 2) == '"' && d_.unicode_strings &&
        d_.double_quoted_identifiers)
      return read_quoted(pos + 2, tok, '"', TokenKind::QuotedIdent);
    if (c == '_' && d_.charset_introducers) {
      const std::uint32_t e = ident_end(pos + 1);
      if (at(e) == '\'') return read_string(e, tok, 0);
    }
    return read_plain_word(pos, tok);
  }

  bool read_plain_word(std::uint32_t pos, Token& tok) {
    tok.kind = TokenKind::Word;
    tok.end = ident_end(pos + 1);
    if (placeholder_may_follow(tok.end)) return read_placeholder_word(tok.end, tok);
    if (!delimiter_.empty()) {  // END$$ where the delimiter is $$: the word stops before it
      const std::string_view word(src_ + pos + 1, tok.end - pos - 1);
      const std::size_t cut = word.find(delimiter_);
      if (cut != std::string_view::npos) tok.end = pos + 1 + static_cast<std::uint32_t>(cut);
    }
    tok.keyword = lookup_keyword(src_ + pos, tok.end - pos, size_ - pos);
    if (tok.keyword == KW_GO && d_.go_batches && alone_at_line_start(pos)) {
      // GO [count] alone on its line ends a batch.
      std::uint32_t i = tok.end;
      while (i < size_ && (src_[i] == ' ' || src_[i] == '\t')) ++i;
      std::uint32_t digits_end = i;
      while (digits_end < size_ && src_[digits_end] >= '0' && src_[digits_end] <= '9') ++digits_end;
      std::uint32_t j = digits_end;
      while (j < size_ && (src_[j] == ' ' || src_[j] == '\t' || src_[j] == '\r')) ++j;
      if (j >= size_ || src_[j] == '\n' || (src_[j] == '-' && at(j + 1) == '-') ||
          (src_[j] == '/' && at(j + 1) == '*') || src_[j] == ';') {
        tok.kind = TokenKind::BatchSeparator;
        if (digits_end > i) tok.end = digits_end;
        pairer_.end_groups(next_index());
      }
    } else if (tok.keyword == KW_SOURCE && d_.source_commands && at_client_line(pos) &&
               (at(tok.end) == ' ' || at(tok.end) == '\t')) {
      return read_client_rest_of_line(pos, tok);  // source file.sql
    } else if (tok.keyword == KW_DELIMITER && d_.delimiter_command && alone_at_line_start(pos)) {
      // DELIMITER <text> sets the statement terminator until the next DELIMITER line.
      std::uint32_t i = tok.end;
      while (i < size_ && (src_[i] == ' ' || src_[i] == '\t')) ++i;
      std::uint32_t e = i;
      while (e < size_ && src_[e] != ' ' && src_[e] != '\t' && src_[e] != '\r' && src_[e] != '\n')
        ++e;
      if (e > i) {
        delimiter_ = std::string_view(src_ + i, e - i);
        if (delimiter_ == ";") delimiter_ = {};
        tok.kind = TokenKind::DelimiterCommand;
        tok.end = e;
      }
    }
    return true;
  }

  // A letter, '_' or a backquote: what may open the next part of a dotted name.
  bool name_starts_at(std::uint32_t i) const {
    const char c = at(i);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '`';
  }

  bool read_number(std::uint32_t pos, Token& tok) {
    tok.kind = TokenKind::Number;
    std::uint32_t i = pos;
    if (d_.prefixed_integers && src_[i] == '0' &&
        (at(i + 1) == 'x' || at(i + 1) == 'X' || at(i + 1) == 'b' || at(i + 1) == 'B' ||
         at(i + 1) == 'o' || at(i + 1) == 'O')) {
      const std::uint32_t e = ident_end(i + 2);
      // 0x alone is SQL Server's empty binary value
      if (e > i + 2 || (d_.empty_binary_literals && (at(i + 1) == 'x' || at(i + 1) == 'X'))) {
        tok.end = e;
        return true;
      }
    }
    auto digits = [&] {
      while (i < size_ && ((src_[i] >= '0' && src_[i] <= '9') ||
                           (src_[i] == '_' && at(i + 1) >= '0' && at(i + 1) <= '9')))
        ++i;
    };
    digits();
    // my-project-123.dataset.t: digits glued to a dashed name end before the dot of the next part
    const bool dashed_part = d_.dashed_name_parts && pos >= 2 && src_[pos - 1] == '-' &&
                             ident_[byte(pos - 2)] && name_starts_at(i + 1);
    if (at(i) == '.' && at(i + 1) != '.' && !dashed_part) {
      ++i;
      digits();
    }
    if ((at(i) == 'e' || at(i) == 'E')) {
      std::uint32_t j = i + 1;
      if (at(j) == '+' || at(j) == '-') ++j;
      if (at(j) >= '0' && at(j) <= '9') {
        i = j;
        digits();
      }
    }
    tok.end = i;
    if (d_.digit_leading_names && i < size_ && ident_[byte(i)] &&
        std::memchr(src_ + pos, '.', i - pos) == nullptr) {
      tok.kind = TokenKind::Word;  // 1c, 123e: digits then letters make a name
      tok.end = ident_end(i);
      tok.keyword = KW_NONE;
    }
    return true;
  }

  static constexpr int kEscapes = 1;  // backslash escapes inside
  static constexpr int kRaw = 2;      // no escapes at all

  // A string whose opening quote is at q.
  [[gnu::always_inline]] bool read_string(std::uint32_t q, Token& tok, int mode) {
    tok.kind = TokenKind::String;
    const char quote = src_[q];
    const bool escapes = mode != kRaw && (mode == kEscapes || d_.backslash_escapes);
    if (d_.triple_quoted_strings && at(q + 1) == quote && at(q + 2) == quote) {
      for (std::uint32_t i = q + 3; i + 2 < size_; ++i) {
        if (escapes && src_[i] == '\\') {
          ++i;
          continue;
        }
        if (src_[i] == quote && src_[i + 1] == quote && src_[i + 2] == quote) {
          tok.end = i + 3;
          return true;
        }
      }
      return fail("Unterminated string literal", tok.begin);
    }
    std::uint32_t i = q + 1;
    std::uint32_t unchecked = i;  // where templates were not looked for yet
    while (i < size_) {
      const char c = src_[i];
      if (c == '\\' && escapes) {
        i += 2;
        continue;
      }
      if (c == quote) {
        if (at(i + 1) == quote && mode != kRaw) {
          i += 2;
          continue;
        }
        // A ref written into quoted SQL keeps its own quotes, and the string goes on after it.
        // Such a quote opens a name (ref('t')); a string's own end is rarely followed by one.
        if (ident_[static_cast<unsigned char>(at(i + 1))]) {
          const std::uint32_t past = template_around(unchecked, i);
          if (past != 0) {
            i = unchecked = past;
            continue;
          }
        }
        tok.end = i + 1;
        return true;
      }
      ++i;
    }
    return fail("Unterminated string literal", tok.begin);
  }

  // The end of a {{ template }} opened in [from, quote) that the quote at `quote` stands in, 0
  // when there is none.
  [[gnu::noinline]] std::uint32_t template_around(std::uint32_t from, std::uint32_t quote) const {
    while (from < quote) {
      const void* hit = std::memchr(src_ + from, '{', quote - from);
      if (hit == nullptr) return 0;
      const auto k = static_cast<std::uint32_t>(static_cast<const char*>(hit) - src_);
      if (at(k + 1) != '{') {
        from = k + 1;
        continue;
      }
      const std::uint32_t end = template_in_string_end(k);
      if (end > quote + 1) return end;
      from = end;
    }
    return 0;
  }

  // After the {{ template }} at i inside a string, or after the braces when none is there: an
  // expression opening with a name and closed on the same line ('{{' + x + '}}' is no template).
  [[gnu::noinline]] std::uint32_t template_in_string_end(std::uint32_t i) const {
    std::uint32_t j = i + 2;
    while (j < size_ && (src_[j] == ' ' || src_[j] == '-')) ++j;
    if (j >= size_ || kClasses[byte(j)] != BC_LETTER) return i + 2;
    for (; j + 1 < size_ && src_[j] != '\n'; ++j)
      if (src_[j] == '}' && src_[j + 1] == '}') return j + 2;
    return i + 2;
  }

  bool read_quoted(std::uint32_t q, Token& tok, char close, TokenKind kind) {
    tok.kind = kind;
    for (std::uint32_t i = q + 1; i < size_; ++i) {
      if (src_[i] == close) {
        if (at(i + 1) == close) {
          ++i;
          continue;
        }
        tok.end = i + 1;
        return true;
      }
    }
    return fail("Unterminated quoted identifier", tok.begin);
  }

  bool read_dollar(std::uint32_t pos, Token& tok) {
    const char n = at(pos + 1);
    if ((n == '{' || n == '(') && placeholder_end(pos) != 0) return read_placeholder_word(pos, tok);
    if (n == '.' && d_.money_literals && at(pos + 2) >= '0' && at(pos + 2) <= '9') {
      tok.kind = TokenKind::Number;  // money: $.99
      std::uint32_t i = pos + 2;
      while (i < size_ && src_[i] >= '0' && src_[i] <= '9') ++i;
      tok.end = i;
      return true;
    }
    if (d_.dollar_quoted_strings) {
      std::uint32_t tag_end = pos + 1;
      if (n != '$' && d_.dollar_tag_strings &&
          kClasses[static_cast<unsigned char>(n)] == BC_LETTER) {
        tag_end = pos + 2;
        while (tag_end < size_ && kClasses[byte(tag_end)] != BC_OTHER &&
               (kClasses[byte(tag_end)] == BC_LETTER || kClasses[byte(tag_end)] == BC_DIGIT))
          ++tag_end;
      }
      if (at(tag_end) == '$') {
        const std::string_view tag(src_ + pos, tag_end + 1 - pos);
        const std::string_view rest(src_ + tag_end + 1, size_ - tag_end - 1);
        const std::size_t close = rest.find(tag);
        if (close == std::string_view::npos) return fail("Unterminated dollar-quoted string", pos);
        tok.kind = TokenKind::String;
        tok.end = tag_end + 1 + static_cast<std::uint32_t>(close + tag.size());
        return true;
      }
    }
    if (n >= '0' && n <= '9') {
      tok.kind = TokenKind::Parameter;
      std::uint32_t i = pos + 1;
      while (i < size_ && src_[i] >= '0' && src_[i] <= '9') ++i;
      if (d_.money_literals && at(i) == '.') {  // money: $12.50
        ++i;
        while (i < size_ && src_[i] >= '0' && src_[i] <= '9') ++i;
      }
      tok.end = i;
      return true;
    }
    if (kClasses[static_cast<unsigned char>(n)] == BC_LETTER) {
      tok.kind = TokenKind::Word;  // $action, $IDENTITY, $var
      tok.end = ident_end(pos + 1);
      return true;
    }
    tok.kind = TokenKind::Error;
    tok.end = pos + 1;
    return true;
  }

  // psql sends the lines after COPY ... FROM STDIN; up to a line holding \. as data: they become
  // one ClientCommand token. Returns where tokenizing goes on.
  std::uint32_t copy_data_after(const Token& tok, std::uint32_t pos) {
    if (tok.kind == TokenKind::Word && tok.keyword == KW_COPY && statement_start_) {
      copy_state_ = 1;
    } else if (tok.kind == TokenKind::Word && copy_state_ == 1 && tok.end - tok.begin == 5 &&
               (src_[tok.begin] | 0x20) == 's' && (src_[tok.begin + 1] | 0x20) == 't' &&
               (src_[tok.begin + 2] | 0x20) == 'd' && (src_[tok.begin + 3] | 0x20) == 'i' &&
               (src_[tok.begin + 4] | 0x20) == 'n') {
      copy_state_ = 2;
    }
    statement_start_ = tok.kind == TokenKind::Semicolon || tok.kind == TokenKind::ClientCommand;
    if (tok.kind != TokenKind::Semicolon) return pos;
    const bool data = copy_state_ == 2;
    copy_state_ = 0;
    if (!data) return pos;
    std::uint32_t begin = line_end(pos);
    if (begin >= size_) return pos;
    ++begin;
    std::uint32_t line = begin;
    std::uint32_t end = 0;  // without a \. line the text that follows is SQL again
    while (line < size_) {
      const std::uint32_t e = line_end(line);
      std::uint32_t t = e;
      while (t > line && (src_[t - 1] == '\r' || src_[t - 1] == ' ')) --t;
      if (t == line + 2 && src_[line] == '\\' && src_[line + 1] == '.') {
        end = t;
        break;
      }
      line = e + 1;
    }
    if (end == 0) return pos;
    Token block;
    block.begin = begin;
    block.end = end;
    block.kind = TokenKind::ClientCommand;
    block.flags = TF_SPACE_BEFORE | TF_LINE_START;
    out_.push_back(block);
    return end;
  }

  // Client-tool text: a line the tool runs itself (psql \x, DuckDB .x) is a ClientCommand; a
  // variable the tool substitutes (psql :x, :'x', :"x"; SnowSQL &x, &{x}) is read as a Template,
  // so it stands wherever a name or a value may. Returns false when none starts at pos. psql
  // variables are read only after a meta-command line (\set, \gset): without one, :x is the
  // error the server would report.
  bool read_client_directive(std::uint32_t pos, Token& tok) {
    const char c = src_[pos];
    const char n = at(pos + 1);
    const bool letter = kClasses[static_cast<unsigned char>(n)] == BC_LETTER;
    std::uint32_t end = 0;
    if (c == '\\' && n == 'N' && d_.backslash_n_null &&
        !ident_[static_cast<unsigned char>(at(pos + 2))]) {
      tok.kind = TokenKind::Word;  // \N is NULL
      tok.keyword = KW_NULL;
      tok.end = pos + 2;
      return true;
    }
    if (c == '\\' && n == '.' && d_.source_commands && at_client_line(pos))
      return read_client_rest_of_line(pos, tok);  // \. file.sql
    if (c == '\\' && d_.client_backslash_commands) return read_backslash_command(pos, tok);
    if ((c == '\\' && d_.psql_meta_commands) ||
        (c == '.' && d_.dot_commands && letter && no_statement_pending() &&
         alone_at_line_start(pos))) {
      tok.kind = TokenKind::ClientCommand;
      tok.end = line_end(pos);
      while (tok.end > pos + 1 && (src_[tok.end - 1] == '\r' || src_[tok.end - 1] == ' '))
        --tok.end;
      if (c == '\\') psql_variables_ = true;
      return true;
    }
    if (c == ':' && psql_variables_ && (letter || n == '\'' || n == '"') &&
        (pos == 0 || (!ident_[byte(pos - 1)] && src_[pos - 1] != ']' && src_[pos - 1] != ')' &&
                      src_[pos - 1] != ':'))) {
      if (letter) {
        end = ident_end(pos + 1);
      } else {
        const void* close = std::memchr(src_ + pos + 2, n, size_ - std::min(size_, pos + 2));
        if (close != nullptr)
          end = static_cast<std::uint32_t>(static_cast<const char*>(close) - src_) + 1;
      }
    } else if (c == '&' && d_.snowsql_variables) {
      if (n == '{') {
        const void* close = std::memchr(src_ + pos + 2, '}', size_ - std::min(size_, pos + 2));
        if (close != nullptr)
          end = static_cast<std::uint32_t>(static_cast<const char*>(close) - src_) + 1;
      } else if (letter) {
        end = ident_end(pos + 1);
      }
    }
    if (end == 0) return false;
    tok.kind = TokenKind::Template;
    tok.flags |= TF_PLACEHOLDER;
    tok.end = end;
    return true;
  }

  // A token of punctuation: client-tool lines, quotes and brackets, sigils, then operators.
  [[gnu::always_inline]] bool read_punct(std::uint32_t pos, Token& tok) {
    // Client-tool lines and variables open with one of a few characters: test those first ('.'
    // and ':' are common in SQL itself).
    const char c = src_[pos];
    const bool client = c == '\\' || c == '&' || c == '!' || (c == '.' && d_.dot_commands) ||
                        (c == ':' && (psql_variables_ || d_.sqlcmd_commands));
    if (client && (read_client_directive(pos, tok) || read_client_line(pos, tok))) return true;
    switch (c) {
      case '\'':
      case '"':
      case '[':
      case ']':
      case '(':
      case ')':
      case '{':
      case '}':
        return read_quote_or_bracket(pos, tok);
      default:
        break;
    }
    bool read = false;
    const bool ok = read_sigil(pos, tok, read);
    if (read) return ok;
    if (d_.free_operators && is_operator_char(src_[pos])) return read_free_operator(pos, tok);
    return read_operator(pos, tok);
  }

  static bool single(Token& tok, std::uint32_t pos, TokenKind kind, std::uint32_t length = 1) {
    tok.kind = kind;
    tok.end = pos + length;
    return true;
  }

  // Whether a client command may open at pos: first on its line, where a statement may start.
  bool at_client_line(std::uint32_t pos) const {
    if (!alone_at_line_start(pos)) return false;
    if (out_.empty()) return true;
    const TokenKind last = out_.back().kind;
    return last == TokenKind::Semicolon || last == TokenKind::Delimiter ||
           last == TokenKind::DelimiterCommand || last == TokenKind::ClientCommand;
  }

  // The mysql client's short commands: \g and \G send the statement as ';' does (\G prints it
  // vertically); \u db, \W, \c ... on a line of their own are the client's business.
  bool read_backslash_command(std::uint32_t pos, Token& tok) {
    const char n = at(pos + 1);
    if ((n == 'g' || n == 'G') && !ident_[static_cast<unsigned char>(at(pos + 2))]) {
      tok.kind = TokenKind::Delimiter;
      tok.end = pos + 2;
      pairer_.end_groups(next_index());
      return true;
    }
    const bool command =
        kClasses[static_cast<unsigned char>(n)] == BC_LETTER || n == '?' || n == '#' || n == '!';
    return command && at_client_line(pos) && read_client_rest_of_line(pos, tok);
  }

  bool read_client_rest_of_line(std::uint32_t pos, Token& tok) {
    tok.kind = TokenKind::ClientCommand;
    tok.end = line_end(pos);
    while (tok.end > pos + 1 && (src_[tok.end - 1] == '\r' || src_[tok.end - 1] == ' ')) --tok.end;
    return true;
  }

  // :setvar (sqlcmd) and !set (SnowSQL) lines: the whole line is one token.
  bool read_client_line(std::uint32_t pos, Token& tok) {
    const char c = src_[pos];
    const bool directive = (c == ':' && d_.sqlcmd_commands) || (c == '!' && d_.bang_commands);
    if (!directive || !alone_at_line_start(pos) ||
        kClasses[static_cast<unsigned char>(at(pos + 1))] != BC_LETTER)
      return false;
    tok.kind = TokenKind::ClientCommand;
    tok.end = line_end(pos);
    while (tok.end > pos + 1 && (src_[tok.end - 1] == '\r' || src_[tok.end - 1] == ' ')) --tok.end;
    return true;
  }

  // Strings, quoted names, brackets (paired as they come) and {{ templates }}.
  [[gnu::always_inline]] bool read_quote_or_bracket(std::uint32_t pos, Token& tok) {
    switch (src_[pos]) {
      case '"':
        if (d_.double_quoted_strings) return read_string(pos, tok, 0);
        if (d_.double_quoted_identifiers) return read_quoted(pos, tok, '"', TokenKind::QuotedIdent);
        return single(tok, pos, TokenKind::Error);
      case '[':
        if (d_.bracket_identifiers) return read_quoted(pos, tok, ']', TokenKind::QuotedIdent);
        pairer_.open(next_index(), TokenKind::RBracket);
        return single(tok, pos, TokenKind::LBracket);
      case ']':
        pairer_.close(next_index(), TokenKind::RBracket);
        return single(tok, pos, TokenKind::RBracket);
      case '(':
        pairer_.open(next_index(), TokenKind::RParen);
        return single(tok, pos, TokenKind::LParen);
      case ')':
        pairer_.close(next_index(), TokenKind::RParen);
        return single(tok, pos, TokenKind::RParen);
      case '{':
        if (at(pos + 1) == '{') {
          for (std::uint32_t i = pos + 2; i + 1 < size_; ++i)
            if (src_[i] == '}' && src_[i + 1] == '}')
              return single(tok, pos, TokenKind::Template, i + 2 - pos);
          return fail("Unterminated template", pos);
        }
        pairer_.open(next_index(), TokenKind::RBrace);
        return single(tok, pos, TokenKind::LBrace);
      case '}':
        pairer_.close(next_index(), TokenKind::RBrace);
        return single(tok, pos, TokenKind::RBrace);
      default:  // '\''
        return read_string(pos, tok, 0);
    }
  }

  // Separators and the characters that open names, variables and parameters; `read` is false when
  // the character is an operator in this dialect.
  [[gnu::always_inline]] bool read_sigil(std::uint32_t pos, Token& tok, bool& read) {
    const char n = at(pos + 1);
    read = true;
    switch (src_[pos]) {
      case '`':
        if (d_.backtick_identifiers) return read_quoted(pos, tok, '`', TokenKind::QuotedIdent);
        break;
      case ',':
        return single(tok, pos, TokenKind::Comma);
      case ';':
        return single(tok, pos, TokenKind::Semicolon);
      case '.':
        if (n >= '0' && n <= '9') return read_number(pos, tok);
        return single(tok, pos, TokenKind::Dot);
      case ':':
        if (n == ':') return single(tok, pos, TokenKind::DoubleColon, 2);
        if (n == '=') return single(tok, pos, TokenKind::ColonAssign, 2);
        return single(tok, pos, TokenKind::Colon);
      case '$':
        return read_dollar(pos, tok);
      case '@':
        if (read_at_sign(pos, tok)) return true;
        break;
      case '#':
        if (d_.temp_table_names) {
          std::uint32_t i = pos + 1;
          if (at(i) == '#') ++i;
          if (i < size_ && ident_[byte(i)])
            return single(tok, pos, TokenKind::TempName, ident_end(i) - pos);
        }
        break;
      case '?':
        if (d_.question_parameters) return single(tok, pos, TokenKind::Parameter);
        break;
      default:
        break;
    }
    read = false;
    return false;
  }

  // @var, @@global, @stage/path.
  bool read_at_sign(std::uint32_t pos, Token& tok) {
    const char n = at(pos + 1);
    if (n == '@' && d_.double_at_variables) {
      tok.kind = TokenKind::Variable;
      tok.end = ident_end(pos + 2);
      return true;
    }
    if (d_.at_variables && kClasses[static_cast<unsigned char>(n)] == BC_LETTER) {
      tok.kind = TokenKind::Variable;
      tok.end = ident_end(pos + 1);
      return true;
    }
    if (d_.at_stage_references && (kClasses[static_cast<unsigned char>(n)] == BC_LETTER ||
                                   n == '~' || n == '%' || n == '"')) {
      std::uint32_t i = pos + 1;
      while (i < size_ && (ident_[byte(i)] || src_[i] == '.' || src_[i] == '/' || src_[i] == '~' ||
                           src_[i] == '%' || src_[i] == '$' || src_[i] == '-' || src_[i] == '=' ||
                           src_[i] == '"'))
        ++i;
      return single(tok, pos, TokenKind::StageRef, i - pos);
    }
    return false;
  }

  // The fixed operators; anything else is an invalid character.
  [[gnu::always_inline]] bool read_operator(std::uint32_t pos, Token& tok) {
    const char n = at(pos + 1);
    switch (src_[pos]) {
      case '*':
        return single(tok, pos, TokenKind::Star);
      case '+':
        return single(tok, pos, TokenKind::Plus);
      case '-':
        if (n == '>' && d_.json_arrows && at(pos + 2) == '>')
          return single(tok, pos, TokenKind::LongArrow, 3);
        if (n == '>') return single(tok, pos, TokenKind::Arrow, 2);
        return single(tok, pos, TokenKind::Minus);
      case '/':
        return single(tok, pos, TokenKind::Slash);
      case '%':
        return single(tok, pos, TokenKind::Percent);
      case '^':
        return single(tok, pos, TokenKind::Caret);
      case '=':
        if (n == '>') return single(tok, pos, TokenKind::FatArrow, 2);
        return single(tok, pos, TokenKind::Eq, n == '=' ? 2 : 1);
      case '<':
        if ((d_.template_parameters || d_.percent_placeholders) && placeholder_end(pos) != 0)
          return read_placeholder_word(pos, tok);
        if (n == '=' && at(pos + 2) == '>' && d_.null_safe_equal)
          return single(tok, pos, TokenKind::NullSafeEq, 3);
        if (n == '=') return single(tok, pos, TokenKind::LtEq, 2);
        if (n == '>') return single(tok, pos, TokenKind::NotEq, 2);
        if (n == '<') return single(tok, pos, TokenKind::ShiftLeft, 2);
        return single(tok, pos, TokenKind::Lt);
      case '>':
        if (n == '=') return single(tok, pos, TokenKind::GtEq, 2);
        if (n == '>') return single(tok, pos, TokenKind::ShiftRight, 2);
        return single(tok, pos, TokenKind::Gt);
      default:
        return read_rare_operator(pos, tok);
    }
  }

  bool read_rare_operator(std::uint32_t pos, Token& tok) {
    const char n = at(pos + 1);
    switch (src_[pos]) {
      case '!':
        if (n == '=') return single(tok, pos, TokenKind::NotEq, 2);
        if (n == '<' || n == '>') return single(tok, pos, TokenKind::Operator, 2);
        return single(tok, pos, TokenKind::Bang);
      case '|':
        if (n == '|') return single(tok, pos, TokenKind::Concat, 2);
        if (n == '>' && d_.pipe_queries) return single(tok, pos, TokenKind::PipeArrow, 2);
        return single(tok, pos, TokenKind::Pipe);
      case '&':
        if (n == '&') return single(tok, pos, TokenKind::Operator, 2);
        return single(tok, pos, TokenKind::Ampersand);
      case '~':
        return single(tok, pos, TokenKind::Tilde);
      case '?':
        return single(tok, pos, TokenKind::Question);
      case '@':
      case '#':
        return single(tok, pos, TokenKind::Operator);
      default:
        return single(tok, pos, TokenKind::Error);
    }
  }

  // PostgreSQL-style operators: the longest run of operator characters, cut before a comment start;
  // a run of two or more may end in + or - only if it holds one of ~ ! @ # % ^ & | ` ?.
  bool read_free_operator(std::uint32_t pos, Token& tok) {
    std::uint32_t i = pos;
    bool special = false;
    while (i < size_ && is_operator_char(src_[i])) {
      if (i > pos && ((src_[i] == '-' && at(i + 1) == '-') || (src_[i] == '/' && at(i + 1) == '*')))
        break;
      const char ch = src_[i];
      if (ch == '~' || ch == '!' || ch == '@' || ch == '#' || ch == '%' || ch == '^' || ch == '&' ||
          ch == '|' || ch == '`' || ch == '?')
        special = true;
      ++i;
    }
    while (i - pos > 1 && !special && (src_[i - 1] == '+' || src_[i - 1] == '-')) --i;
    tok.end = i;
    tok.kind = known_operator(std::string_view(src_ + pos, i - pos));
    return true;
  }

  // The operators the parser knows by kind; any other run stays a plain Operator.
  static TokenKind known_operator(std::string_view text) {
    if (text.size() == 1) return known_operator(text[0]);
    if (text.size() == 2) return known_operator(text[0], text[1]);
    return text == "->>" ? TokenKind::LongArrow : TokenKind::Operator;
  }

  static TokenKind known_operator(char c) {
    switch (c) {
      case '*':
        return TokenKind::Star;
      case '+':
        return TokenKind::Plus;
      case '-':
        return TokenKind::Minus;
      case '/':
        return TokenKind::Slash;
      case '%':
        return TokenKind::Percent;
      case '^':
        return TokenKind::Caret;
      case '=':
        return TokenKind::Eq;
      case '<':
        return TokenKind::Lt;
      case '>':
        return TokenKind::Gt;
      case '&':
        return TokenKind::Ampersand;
      case '|':
        return TokenKind::Pipe;
      case '~':
        return TokenKind::Tilde;
      case '!':
        return TokenKind::Bang;
      case '?':
        return TokenKind::Question;
      default:
        return TokenKind::Operator;
    }
  }

  static TokenKind known_operator(char first, char second) {
    const auto pair = [](char a, char b) {
      return (static_cast<unsigned>(a) << 8) | static_cast<unsigned>(b);
    };
    switch (pair(first, second)) {
      case pair('<', '>'):
      case pair('!', '='):
        return TokenKind::NotEq;
      case pair('<', '='):
        return TokenKind::LtEq;
      case pair('>', '='):
        return TokenKind::GtEq;
      case pair('|', '|'):
        return TokenKind::Concat;
      case pair('-', '>'):
        return TokenKind::Arrow;
      case pair('=', '>'):
        return TokenKind::FatArrow;
      case pair('<', '<'):
        return TokenKind::ShiftLeft;
      case pair('>', '>'):
        return TokenKind::ShiftRight;
      case pair('=', '='):
        return TokenKind::Eq;
      default:
        return TokenKind::Operator;
    }
  }

  const char* src_;
  std::uint32_t size_;
  const Dialect& d_;
  std::vector<Token>& out_;
  TokenizeError& error_;
  BracketPairer& pairer_;
  std::array<bool, 256> ident_{};
  std::array<bool, 256> placeholder_next_{};  // bytes after a word where a placeholder may go on
  std::string_view delimiter_;
  bool psql_variables_ = false;  // a psql meta-command was read: :name is a variable
  bool statement_start_ = true;  // the last token ended a statement (psql COPY data)
  int copy_state_ = 0;           // 1 inside COPY, 2 after its STDIN
};

}  // namespace

bool tokenize(std::string_view source, const Dialect& dialect, std::vector<Token>& out,
              TokenizeError& error, BracketPairs* brackets) {
  BracketPairs unused;
  BracketPairer pairer(brackets != nullptr ? *brackets : unused, source.size());
  return Tokenizer(source, dialect, out, error, pairer).run();
}

}  // namespace sqlkit
