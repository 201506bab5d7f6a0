// Routines whose body is a string (CREATE FUNCTION ... AS $$ ... $$ LANGUAGE sql), the statements
// that hold one (CREATE TASK ... AS), and the scripting statements of block languages that have no
// leading keyword of their own (x := 1, LET x := 1).
//
// A body in SQL is parsed as statements of the same dialect by a nested parser over the body's
// text. The relation names it finds are copied into the outer script with their tokens moved back
// to file offsets, so the printer edits the right bytes and the quoting around the body stays. A
// body in quotes is unescaped first ('' and, where the dialect has them, \' and \\); names in
// '...' are marked so that the printer escapes the quotes of a replacement ('' or \').

#include <string>
#include <vector>

#include "ascii_case.h"
#include "parser.h"
#include "tokenizer.h"

namespace sqlkit {
namespace {

// The text of a body in single quotes with its escapes undone; origin[i] is the file offset of
// buffer byte i, origin[size] the offset of the closing quote.
struct UnescapedBody {
  std::string text;
  std::vector<std::uint32_t> origin;
};

UnescapedBody unescape_body(std::string_view source, std::uint32_t begin, std::uint32_t end,
                            char quote, bool doubled, bool backslashes) {
  UnescapedBody out;
  out.text.reserve(end - begin);
  out.origin.reserve(end - begin + 1);
  for (std::uint32_t i = begin; i < end; ++i) {
    const char c = source[i];
    out.origin.push_back(i);
    if (i + 1 < end &&
        ((doubled && c == quote && source[i + 1] == quote) ||
         (backslashes && c == '\\' && (source[i + 1] == quote || source[i + 1] == '\\')))) {
      out.text.push_back(source[i + 1]);
      ++i;
      continue;
    }
    out.text.push_back(c);
  }
  out.origin.push_back(end);
  return out;
}

}  // namespace

// CREATE [OR REPLACE] [TEMP] FUNCTION | PROCEDURE | MACRO [IF NOT EXISTS] name (params) clauses,
// where the clauses (RETURNS, LANGUAGE, options) come in any order around the body: AS 'text',
// AS $$text$$, AS (expr) (BigQuery), AS [TABLE] expr (DuckDB macros), or the statements that
// follow (BEGIN ... END, BEGIN ATOMIC, RETURN expr).
bool Parser::parse_routine_definition() {
  const bool macro = at(KW_MACRO);
  const bool procedure = at(KW_PROCEDURE) || at(KW_PROC);
  advance();
  SQLKIT_TRY(parse_if_not_exists());
  SQLKIT_TRY(parse_object_name("a routine name"));
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
  std::uint32_t body = 0;
  bool sql_body = d_.sql_default_routine_language;
  bool language_named = false;
  while (!at_statement_end() && !tail_stops_here()) {
    if (accept(KW_LANGUAGE)) {
      if (!at(TokenKind::Word) && !at(TokenKind::String) && !at(TokenKind::QuotedIdent))
        return fail("a language name");
      sql_body = at(KW_SQL) ||  // LANGUAGE 'sql' names it in a string
                 (at(TokenKind::String) && equals_ignoring_ascii_case(data_.text(tok()), "'SQL'"));
      language_named = true;
      advance();
      continue;
    }
    if (accept(KW_AS)) {
      if (at(TokenKind::String)) {
        body = pos_;
        advance();
        if (accept(TokenKind::Comma)) SQLKIT_TRY(expect(TokenKind::String));  // 'file', 'symbol'
        continue;
      }
      if (accept(KW_TABLE)) {  // DuckDB table macros: AS TABLE query
        SQLKIT_TRY(parse_query());
        continue;
      }
      if (macro) {
        SQLKIT_TRY(parse_expr());
        // Overloads: AS expr, (a, b) AS expr
        if (accept(TokenKind::Comma)) {
          if (!at(TokenKind::LParen)) return fail("(");
          SQLKIT_TRY(parse_bracketed());
        }
        continue;
      }
      if (at(TokenKind::LParen)) {  // AS (expr): parameters may be named like keywords (offset)
        SQLKIT_TRY(parse_bracketed());
        continue;
      }
      if (at(TokenKind::Word) && starts_statement(0)) {
        no_terminator_ = true;
        return true;
      }
      continue;  // EXECUTE AS CALLER
    }
    if (at(KW_BEGIN) || at(KW_RETURN) || at(KW_DECLARE)) {
      no_terminator_ = true;
      return true;
    }
    bool skipped = false;
    SQLKIT_TRY(step_bracketed(skipped));
    if (!skipped) advance();
  }
  // A function without LANGUAGE may hold no SQL at all (an external function's URL): its text is
  // read leniently.
  if (body != 0 && sql_body)
    return parse_routine_body(body, !procedure, !language_named && !procedure);
  return true;
}

// CREATE TASK name [options] [AFTER t, ...] [WHEN cond] AS statement
bool Parser::parse_create_task() {
  advance();  // TASK
  SQLKIT_TRY(parse_if_not_exists());
  SQLKIT_TRY(parse_object_name("a task name"));
  while (!at_statement_end() && !at(KW_AS)) {
    if (at(TokenKind::LParen) || at(TokenKind::LBracket)) {
      SQLKIT_TRY(parse_bracketed());
      continue;
    }
    if (accept(KW_WHEN)) {
      SQLKIT_TRY(parse_expr());
      continue;
    }
    if (at(TokenKind::RParen) || at(TokenKind::RBracket) || at(TokenKind::Error)) return fail("AS");
    advance();
  }
  if (at_statement_end()) return true;  // ALTER-like forms without a body
  advance();
  return parse_nested_statement();
}

// EXECUTE IMMEDIATE 'text' | $$text$$ [USING (...)] [INTO ...]: a literal text is read as
// statements of the dialect (a Snowflake Scripting block, BigQuery dynamic SQL); texts built at
// run time and EXECUTE of prepared statements are read as tails.
bool Parser::parse_execute() {
  if (!peek(1, KW_IMMEDIATE) || !peek(2, TokenKind::String)) return parse_loose_statement();
  pos_ += 2;
  const std::uint32_t text = pos_;
  advance();
  const bool literal = at_statement_end() || at(KW_USING) || at(KW_INTO);
  SQLKIT_TRY(parse_loose_tail());
  return !literal || parse_routine_body(text, false, true);
}

// name := value, or a call standing as a statement: SYSTEM$LOG_INFO('done')
bool Parser::parse_assignment() {
  if (peek(1, TokenKind::LParen)) return parse_expr();
  advance();
  SQLKIT_TRY(expect(TokenKind::ColonAssign));
  return parse_scripting_value();
}

// The value of an assignment: an expression, or a statement in parentheses that yields a result
// set: (EXECUTE IMMEDIATE '...'), (CALL p()).
bool Parser::parse_scripting_value() {
  if (at(TokenKind::LParen) && peek(1, KW_EXECUTE) && peek(2, KW_IMMEDIATE)) {
    pos_ += 3;
    SQLKIT_TRY(parse_expr());
    if (accept(KW_USING)) SQLKIT_TRY(parse_bracketed());
    return expect(TokenKind::RParen);
  }
  if (at(TokenKind::LParen) && peek(1, KW_CALL)) {
    pos_ += 2;
    SQLKIT_TRY(parse_object_name("a procedure name"));
    if (at(TokenKind::LParen)) SQLKIT_TRY(parse_function_args());
    return expect(TokenKind::RParen);
  }
  return parse_expr();
}

// LET name [type] {:= | DEFAULT} expr; LET c CURSOR FOR query; LET r RESULTSET := (query)
bool Parser::parse_let() {
  advance();
  SQLKIT_TRY(parse_ident("a variable name"));
  if (accept(KW_CURSOR)) {
    SQLKIT_TRY(expect(KW_FOR));
    if (at_query_start(0)) return parse_query();
    return parse_ident("a query or a result set");
  }
  if (!at(TokenKind::ColonAssign) && !at(KW_DEFAULT)) SQLKIT_TRY(parse_type());
  if (!accept(TokenKind::ColonAssign)) SQLKIT_TRY(expect(KW_DEFAULT));
  return parse_scripting_value();
}

// Parses the text of the string token `string_token` as statements of the dialect (or, for a
// function, one expression) and copies the relation names found into the outer script. A lenient
// read leaves a text that does not parse as a literal (dynamic SQL may be a fragment).
bool Parser::parse_routine_body(std::uint32_t string_token, bool expression_ok, bool lenient) {
  SQLKIT_DEPTH();
  const Token& t = toks_[string_token];
  const std::string_view text = data_.text(t);
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  bool quoted = false;
  bool triple = false;
  const char quote = text.empty() ? '\0' : text[0];
  if (text.size() >= 2 && quote == '$') {
    const std::size_t tag = text.find('$', 1) + 1;
    begin = t.begin + static_cast<std::uint32_t>(tag);
    end = t.end - static_cast<std::uint32_t>(tag);
  } else if (text.size() >= 2 && (quote == '\'' || (quote == '"' && d_.double_quoted_strings)) &&
             text.back() == quote) {
    triple = d_.triple_quoted_strings && text.size() >= 6 && text[1] == quote && text[2] == quote;
    const std::uint32_t open = triple ? 3 : 1;
    begin = t.begin + open;
    end = t.end - open;
    quoted = true;
  } else {
    return true;  // other string forms stay literals
  }

  UnescapedBody unescaped;
  // The server reads a body: the lines and variables of client tools mean nothing there.
  Dialect body_dialect = d_;
  body_dialect.psql_meta_commands = false;
  body_dialect.dot_commands = false;
  body_dialect.bang_commands = false;
  body_dialect.delimiter_command = false;
  ScriptData sub;
  sub.dialect = &body_dialect;
  std::string_view body_text = data_.source.substr(begin, end - begin);
  if (quoted) {
    unescaped = unescape_body(data_.source, begin, end, quote, !triple, d_.backslash_escapes);
    body_text = unescaped.text;
  }
  sub.source = quoted ? body_text : data_.source;
  // File offset of a body offset: body bytes map one to one unless the body was unescaped.
  auto to_file = [&](std::uint32_t offset) {
    return quoted ? unescaped.origin[offset] : begin + offset;
  };
  auto fail_in_body = [&](const char* expected, const char* message, std::uint32_t offset,
                          std::uint32_t found_end) {
    if (!failed_) {
      failed_ = true;
      failure_.expected = expected;
      failure_.message = message;
      failure_.token = string_token;
      failure_.offset = to_file(offset);
      failure_.found_end = found_end > offset ? to_file(found_end) : failure_.offset;
    }
    return false;
  };

  TokenizeError token_error;
  sub.tokens.reserve(body_text.size() / 6 + 16);
  if (!tokenize(body_text, body_dialect, sub.tokens, token_error, &sub.brackets))
    return lenient || fail_in_body(nullptr, token_error.message, token_error.offset, 0);
  if (!quoted) {
    for (Token& bt : sub.tokens) {
      bt.begin += begin;
      bt.end += begin;
    }
  }

  Parser nested(sub);
  nested.depth_ = depth_;
  bool ok = nested.parse_script();
  const ParseFailure f = nested.failure();
  if (!ok && expression_ok && !sub.brackets.fault.found()) {
    // A function body may be one expression: AS 'a * b'.
    sub.relations.clear();
    sub.body_tokens.clear();
    sub.scopes.clear();
    sub.cte_names.clear();
    Parser expression(sub);
    expression.depth_ = depth_;
    ok = expression.parse_expr() && expression.at(TokenKind::Eof);
  }
  if (!ok && lenient) return true;
  if (!ok) {
    const Token& found = sub.tokens[f.token];
    const std::uint32_t base = quoted ? 0 : begin;
    return fail_in_body(f.expected, f.message, f.offset - base, found.end - base);
  }

  // Copy the names: their tokens go to body_tokens with file offsets.
  for (const RelationRecord& r : sub.relations) {
    const std::vector<Token>& from = sub.tokens_of(r);
    RelationRecord copy = r;
    copy.in_body = true;
    copy.scope = kNoScope;
    // A replacement's single quotes need escaping inside '...' only.
    const bool escaped = quoted && quote == '\'' && !triple;
    copy.quote_doublings = static_cast<std::uint8_t>(r.quote_doublings + (escaped ? 1 : 0));
    copy.backslash_quotes = r.backslash_quotes || (escaped && d_.backslash_quote_escapes_only);
    copy.first_token = static_cast<std::uint32_t>(data_.body_tokens.size());
    for (std::uint32_t i = r.first_token; i <= r.last_token; ++i) {
      Token bt = from[i];
      if (quoted) {
        bt.begin = to_file(bt.begin);
        bt.end = to_file(bt.end);
      }
      data_.body_tokens.push_back(bt);
    }
    copy.last_token = static_cast<std::uint32_t>(data_.body_tokens.size() - 1);
    data_.relations.push_back(copy);
  }
  return true;
}

// A lambda whose parameters carry types: x INT -> ..., (a INT, b ARRAY(INT)) -> ... Untyped
// lambdas read as expressions with the -> operator already.
bool Parser::at_typed_lambda() const {
  const bool paren = peek(0, TokenKind::LParen);
  std::uint32_t i = paren ? 1 : 0;
  bool typed = false;
  while (true) {
    if (!is_ident(tok(i))) return false;
    ++i;
    if (peek(i, TokenKind::Word)) {  // a type name, maybe with arguments
      typed = true;
      ++i;
      if (peek(i, TokenKind::LParen)) i = closer_of(pos_ + i) + 1 - pos_;
    }
    if (!paren || !peek(i, TokenKind::Comma)) break;
    ++i;
  }
  if (paren && !peek(i++, TokenKind::RParen)) return false;
  return typed && peek(i, TokenKind::Arrow);
}

bool Parser::parse_typed_lambda() {
  while (!at(TokenKind::Arrow)) advance();  // the parameters, checked by at_typed_lambda
  advance();
  return parse_expr();
}

}  // namespace sqlkit
