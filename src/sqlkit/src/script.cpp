// parse(): tokenizes, parses and packages the result; renders the one error of a failed parse.

#include "sqlkit/script.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "parser.h"
#include "script_data.h"
#include "tokenizer.h"

namespace sqlkit {

Script::Script(std::unique_ptr<ScriptData> data) : data_(std::move(data)) {}
Script::Script(Script&&) noexcept = default;
Script& Script::operator=(Script&&) noexcept = default;
Script::~Script() = default;

std::string_view Script::source() const {
  return data_->source;
}
std::size_t Script::statement_count() const {
  return data_->statements.size();
}
const std::vector<SkippedStatement>& Script::skipped_statements() const {
  return data_->skipped;
}

std::string unquote_identifier(std::string_view text) {
  if (text.size() >= 3 && (text[0] == 'U' || text[0] == 'u') && text[1] == '&' && text[2] == '"')
    text.remove_prefix(2);
  if (text.size() < 2) return std::string(text);
  const char open = text[0];
  char close = 0;
  if (open == '"' || open == '`') close = open;
  if (open == '[') close = ']';
  if (close == 0 || text.back() != close) return std::string(text);
  std::string value;
  value.reserve(text.size() - 2);
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    value.push_back(text[i]);
    if (text[i] == close && i + 2 < text.size() && text[i + 1] == close) ++i;
  }
  return value;
}

void line_column(std::string_view source, std::uint32_t offset, std::uint32_t& line,
                 std::uint32_t& column) {
  if (offset > source.size()) offset = static_cast<std::uint32_t>(source.size());
  line = 1;
  std::uint32_t line_start = 0;
  for (std::uint32_t i = 0; i < offset; ++i) {
    if (source[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  column = 1;
  for (std::uint32_t i = line_start; i < offset; ++i)
    if ((static_cast<unsigned char>(source[i]) & 0xC0) != 0x80) ++column;
}

namespace {

// Lines and columns of rising offsets, each counted on from the one before, so that the faults of
// a long text with many skipped statements cost one pass over it.
class LineCounter {
 public:
  explicit LineCounter(std::string_view source) : source_(source) {}
  void locate(std::uint32_t offset, std::uint32_t& line, std::uint32_t& column) {
    if (offset < offset_) *this = LineCounter(source_);
    for (; offset_ < offset && offset_ < source_.size(); ++offset_) {
      if (source_[offset_] == '\n') {
        ++line_;
        line_start_ = offset_ + 1;
      }
    }
    std::uint32_t ignored = 0;
    line_column(source_.substr(line_start_), offset - line_start_, ignored, column);
    line = line_;
  }

 private:
  std::string_view source_;
  std::uint32_t offset_ = 0;
  std::uint32_t line_ = 1;
  std::uint32_t line_start_ = 0;
};

ParseError make_error(std::string_view source, std::string text, std::uint32_t offset,
                      LineCounter* lines = nullptr) {
  ParseError e;
  e.offset = offset;
  if (lines != nullptr) {
    lines->locate(offset, e.line, e.column);
  } else {
    line_column(source, offset, e.line, e.column);
  }
  e.message = std::move(text);
  e.message += " at Line: " + std::to_string(e.line) + ", Column: " + std::to_string(e.column);
  return e;
}

// The text of a token as shown in a message: short, on one line.
std::string shown_text(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 60)) out.push_back(c == '\n' || c == '\r' ? ' ' : c);
  if (text.size() > 60) out += "...";
  return out;
}

// The message of a parser fault: what was expected and the text found instead.
ParseError render_failure(const ScriptData& data, const ParseFailure& f,
                          LineCounter* lines = nullptr) {
  if (f.expected == nullptr) return make_error(data.source, f.message, f.offset, lines);
  const Token& t = data.tokens[f.token];
  std::string found = t.kind == TokenKind::Eof ? "EOF" : shown_text(data.text(t));
  if (f.offset != t.begin)  // a fault inside a routine body written as a string
    found = f.found_end > f.offset
                ? shown_text(data.source.substr(f.offset, f.found_end - f.offset))
                : std::string("EOF");
  return make_error(data.source, std::string("Expected: ") + f.expected + ", found: " + found,
                    f.offset, lines);
}

// Where a text that failed to tokenize may be cut for statement recovery: after the last
// statement boundary before the fault. Tokens up to there read the same in the shorter text.
std::uint32_t recoverable_prefix(const std::vector<Token>& partial) {
  for (std::size_t i = partial.size(); i-- > 0;) {
    switch (partial[i].kind) {
      case TokenKind::Semicolon:
      case TokenKind::Delimiter:
      case TokenKind::BatchSeparator:
      case TokenKind::DelimiterCommand:
      case TokenKind::ClientCommand:
        return partial[i].end;
      default:
        break;
    }
  }
  return 0;
}

}  // namespace

Expected<Script, ParseError> parse(std::string_view source, const Dialect& dialect,
                                   const ParseOptions& options) {
  if (source.size() >= std::numeric_limits<std::uint32_t>::max() - 1)
    return ParseError{"Source text too large", 0, 1, 1};
  auto data = std::make_unique<ScriptData>();
  data->source = source;
  data->dialect = &dialect;
  data->tokens.reserve(source.size() / 6 + 16);
  TokenizeError token_error;
  if (!tokenize(source, dialect, data->tokens, token_error, &data->brackets)) {
    if (!options.skip_unreadable_statements) {
      return make_error(source, token_error.message, token_error.offset);
    }
    // Everything from the statement holding the fault on is skipped; the text before it is read.
    const std::uint32_t cut = recoverable_prefix(data->tokens);
    data->tokens.clear();
    data->brackets = {};
    TokenizeError again;
    tokenize(source.substr(0, cut), dialect, data->tokens, again, &data->brackets);
    std::uint32_t begin = cut;
    while (begin < source.size() && (source[begin] == ' ' || source[begin] == '\t' ||
                                     source[begin] == '\r' || source[begin] == '\n'))
      ++begin;
    data->skipped.push_back({begin, static_cast<std::uint32_t>(source.size()),
                             make_error(source, token_error.message, token_error.offset)});
  }
  Parser parser(*data);
  if (options.skip_unreadable_statements) parser.recover_statements();
  if (!parser.parse_script()) return render_failure(*data, parser.failure());
  std::vector<SkippedStatement> skipped;
  LineCounter lines(source);
  for (const Parser::Skipped& s : parser.skipped()) {
    const std::uint32_t last = s.resume_token > s.first_token ? s.resume_token - 1 : s.first_token;
    skipped.push_back({data->tokens[s.first_token].begin,
                       std::max(data->tokens[last].end, data->tokens[s.first_token].begin),
                       render_failure(*data, s.failure, &lines)});
  }
  skipped.insert(skipped.end(), data->skipped.begin(), data->skipped.end());
  data->skipped = std::move(skipped);
  const ScriptData& sorted = *data;
  std::stable_sort(data->relations.begin(), data->relations.end(),
                   [&sorted](const RelationRecord& a, const RelationRecord& b) {
                     return sorted.tokens_of(a)[a.first_token].begin <
                            sorted.tokens_of(b)[b.first_token].begin;
                   });
  return Script(std::move(data));
}

}  // namespace sqlkit
