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

ParseError make_error(std::string_view source, std::string text, std::uint32_t offset) {
  ParseError e;
  e.offset = offset;
  line_column(source, offset, e.line, e.column);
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

}  // namespace

Expected<Script, ParseError> parse(std::string_view source, const Dialect& dialect) {
  if (source.size() >= std::numeric_limits<std::uint32_t>::max() - 1)
    return ParseError{"Source text too large", 0, 1, 1};
  auto data = std::make_unique<ScriptData>();
  data->source = source;
  data->dialect = &dialect;
  data->tokens.reserve(source.size() / 6 + 16);
  TokenizeError token_error;
  if (!tokenize(source, dialect, data->tokens, token_error, &data->brackets))
    return make_error(source, token_error.message, token_error.offset);
  Parser parser(*data);
  if (!parser.parse_script()) {
    const ParseFailure& f = parser.failure();
    if (f.expected == nullptr) return make_error(source, f.message, f.offset);
    const Token& t = data->tokens[f.token];
    std::string found = t.kind == TokenKind::Eof ? "EOF" : shown_text(data->text(t));
    if (f.offset != t.begin)  // a fault inside a routine body written as a string
      found = f.found_end > f.offset ? shown_text(source.substr(f.offset, f.found_end - f.offset))
                                     : std::string("EOF");
    return make_error(source, std::string("Expected: ") + f.expected + ", found: " + found,
                      f.offset);
  }
  const ScriptData& sorted = *data;
  std::stable_sort(data->relations.begin(), data->relations.end(),
                   [&sorted](const RelationRecord& a, const RelationRecord& b) {
                     return sorted.tokens_of(a)[a.first_token].begin <
                            sorted.tokens_of(b)[b.first_token].begin;
                   });
  return Script(std::move(data));
}

}  // namespace sqlkit
