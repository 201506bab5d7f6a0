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

// The text of [begin, end) with doubled quotes undone and, with `backslashes`, \' and \\.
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

// Where the text of a string body lies in the file and how it is quoted. A body in $$ is read in
// place; a body in quotes is read from its unescaped copy, whose offsets map back through
// `unescaped.origin`.
struct StringBody {
  std::uint32_t token = 0;  // the string token
  std::uint32_t begin = 0;  // file offsets of the text inside the quotes
  std::uint32_t end = 0;
  char quote = '\0';    // the quote character: $ ' or "
  bool quoted = false;  // in ' or " (escapes undone), not in $$
  bool triple = false;  // in three quotes, where no doubled quote is an escape
  UnescapedBody unescaped;

  std::string_view text(std::string_view source) const {
    return quoted ? std::string_view(unescaped.text) : source.substr(begin, end - begin);
  }
  // The file offset of an offset into text().
  std::uint32_t to_file(std::uint32_t offset) const {
    return quoted ? unescaped.origin[offset] : begin + offset;
  }
};

namespace {

// Whether `lower_word` (lower case) stands in `text` in any letter case.
bool contains_word_ignoring_case(std::string_view text, std::string_view lower_word) {
  if (text.size() < lower_word.size()) return false;
  const std::size_t last = text.size() - lower_word.size();
  for (std::size_t i = 0; i <= last; ++i) {
    if ((text[i] | 0x20) != lower_word[0]) continue;
    if (equals_ignoring_ascii_case(text.substr(i, lower_word.size()), lower_word)) return true;
  }
  return false;
}

// $tag$text$tag$: the text between the tags.
void locate_dollar_quoted_body(const Token& t, std::string_view text, StringBody& body) {
  const auto tag = static_cast<std::uint32_t>(text.find('$', 1) + 1);
  body.begin = t.begin + tag;
  body.end = t.end - tag;
  body.quote = '$';
}

// 'text', "text" where double quotes make strings, and the same in three quotes where the
// dialect has them.
void locate_quoted_body(const Token& t, std::string_view text, std::string_view source,
                        const Dialect& d, StringBody& body) {
  body.quote = text[0];
  body.quoted = true;
  body.triple =
      d.triple_quoted_strings && text.size() >= 6 && text[1] == body.quote && text[2] == body.quote;
  const std::uint32_t open = body.triple ? 3 : 1;
  body.begin = t.begin + open;
  body.end = t.end - open;
  body.unescaped =
      unescape_body(source, body.begin, body.end, body.quote, !body.triple, d.backslash_escapes);
}

// The body in the string token `t`; false for the string forms that stay literals (E'...',
// ...). N'...' holds a body only where `national` says so (dynamic SQL of SQL Server).
bool locate_string_body(const Token& string_token, std::string_view source, const Dialect& d,
                        bool national, StringBody& body) {
  Token t = string_token;
  if (national && t.end - t.begin > 2 && (source[t.begin] == 'N' || source[t.begin] == 'n') &&
      source[t.begin + 1] == '\'')
    ++t.begin;
  const std::string_view text = source.substr(t.begin, t.end - t.begin);
  if (text.size() < 2) return false;
  const char quote = text[0];
  if (quote == '$') {
    locate_dollar_quoted_body(t, text, body);
    return true;
  }
  if ((quote != '\'' && (quote != '"' || !d.double_quoted_strings)) || text.back() != quote)
    return false;
  locate_quoted_body(t, text, source, d, body);
  return true;
}

// The dialect of a body: the server reads it, so the lines and variables of client tools mean
// nothing there.
Dialect server_dialect(const Dialect& d) {
  Dialect server = d;
  server.psql_meta_commands = false;
  server.dot_commands = false;
  server.bang_commands = false;
  server.delimiter_command = false;
  return server;
}

// Tokenizes the text of a body into `sub`, a script of its own in `dialect` (which must outlive
// it); the tokens of a body read in place get file offsets.
bool tokenize_body(std::string_view source, const StringBody& body, const Dialect& dialect,
                   ScriptData& sub, TokenizeError& error) {
  sub.dialect = &dialect;
  sub.source = body.quoted ? body.text(source) : source;
  const std::string_view text = body.text(source);
  sub.tokens.reserve(text.size() / 6 + 16);
  if (!tokenize(text, *sub.dialect, sub.tokens, error, &sub.brackets)) return false;
  if (!body.quoted) {
    for (Token& t : sub.tokens) {
      t.begin += body.begin;
      t.end += body.begin;
    }
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Routines with a string body

// CREATE [OR REPLACE] [TEMP] FUNCTION | PROCEDURE | MACRO [IF NOT EXISTS] name (params) clauses,
// where the clauses (RETURNS, LANGUAGE, options) come in any order around the body.
bool Parser::parse_routine_definition() {
  const bool macro = at(KW_MACRO);
  const bool procedure = at(KW_PROCEDURE) || at(KW_PROC);
  advance();
  SQLKIT_TRY(parse_if_not_exists());
  SQLKIT_TRY(parse_object_name("a routine name"));
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
  RoutineBody body;
  body.sql = d_.sql_default_routine_language;
  while (!at_statement_end() && !tail_stops_here() && !body.statements_follow)
    SQLKIT_TRY(parse_routine_clause(macro, body));
  if (body.statements_follow) {
    no_terminator_ = true;
    return true;
  }
  // A function without LANGUAGE may hold no SQL at all (an external function's URL): its text is
  // read leniently.
  if (body.string_token != 0 && body.sql)
    return parse_routine_body(body.string_token, !procedure, !body.language_named && !procedure);
  if (body.string_token != 0 && body.plpgsql) return parse_plpgsql_executes(body.string_token);
  return true;
}

// LANGUAGE name | AS body | the statements of the body | any other token of a clause
bool Parser::parse_routine_clause(bool macro, RoutineBody& body) {
  if (accept(KW_LANGUAGE)) return parse_routine_language(body);
  if (accept(KW_AS)) return parse_routine_as(macro, body);
  if (at(KW_BEGIN) || at(KW_RETURN) || at(KW_DECLARE)) {  // BEGIN ... END, BEGIN ATOMIC, RETURN
    body.statements_follow = true;
    return true;
  }
  bool skipped = false;
  SQLKIT_TRY(step_bracketed(skipped));
  if (!skipped) advance();
  return true;
}

// PROCEDURE (params) clauses AS 'body', after WITH name AS: a procedure for the CALL that ends
// the statement
bool Parser::parse_cte_procedure() {
  advance();  // PROCEDURE
  with_procedure_ = true;
  SQLKIT_TRY(parse_parenthesized());
  RoutineBody body;
  body.sql = d_.sql_default_routine_language;
  while (!at_statement_end() && !accept(KW_AS)) {
    SQLKIT_TRY(parse_routine_clause(false, body));
    if (body.statements_follow) return fail("AS");
  }
  if (!at(TokenKind::String)) return fail("the procedure's body");
  body.string_token = pos_;
  advance();
  return !body.sql || parse_routine_body(body.string_token, false, false);
}

// LANGUAGE {name | 'name'}: only a body in SQL is parsed
bool Parser::parse_routine_language(RoutineBody& body) {
  if (!at(TokenKind::Word) && !at(TokenKind::String) && !at(TokenKind::QuotedIdent))
    return fail("a language name");
  body.sql = at(KW_SQL) ||
             (at(TokenKind::String) && equals_ignoring_ascii_case(data_.text(tok()), "'SQL'"));
  body.plpgsql = at(KW_PLPGSQL);
  body.language_named = true;
  advance();
  return true;
}

// AS 'text' [, 'symbol'] | AS $$text$$ | AS TABLE query | AS expr (macros) | AS (expr) | AS
// statement | AS CALLER (of EXECUTE AS)
bool Parser::parse_routine_as(bool macro, RoutineBody& body) {
  if (at(TokenKind::String)) {
    body.string_token = pos_;
    advance();
    return !accept(TokenKind::Comma) || expect(TokenKind::String);  // 'file', 'symbol'
  }
  if (accept(KW_TABLE)) return parse_query();  // DuckDB table macros
  if (macro) return parse_macro_expression();
  // AS (expr) (BigQuery): read balanced, as its parameters may be named like keywords (offset)
  if (at(TokenKind::LParen)) return parse_bracketed();
  body.statements_follow = at(TokenKind::Word) && starts_statement(0);
  return true;
}

// expr [, (params) AS expr ...]: a DuckDB macro and its overloads
bool Parser::parse_macro_expression() {
  SQLKIT_TRY(parse_expr());
  return !accept(TokenKind::Comma) || parse_parenthesized();
}

// Parses the text of the string token `string_token` as statements of the dialect (or, for a
// function, one expression) and copies the relation names found into the outer script. A lenient
// read leaves a text that does not parse as a literal (dynamic SQL may be a fragment).
bool Parser::parse_routine_body(std::uint32_t string_token, bool expression_ok, bool lenient,
                                bool national) {
  SQLKIT_DEPTH();
  StringBody body;
  if (!locate_string_body(toks_[string_token], data_.source, d_, national, body)) return true;
  body.token = string_token;
  const Dialect body_dialect = server_dialect(d_);
  ScriptData sub;
  TokenizeError token_error;
  if (!tokenize_body(data_.source, body, body_dialect, sub, token_error))
    return lenient || fail_in_body(body, nullptr, token_error.message, token_error.offset, 0);
  ParseFailure failure;
  if (parse_body_script(sub, expression_ok, failure)) {
    copy_body_relations(sub, body);
    return true;
  }
  if (lenient) return true;
  const Token& found = sub.tokens[failure.token];
  const std::uint32_t base = body.quoted ? 0 : body.begin;
  return fail_in_body(body, failure.expected, failure.message, failure.offset - base,
                      found.end - base);
}

// The statements of a body, or for a function one expression (AS 'a * b'); `failure` is the
// fault of the statements.
bool Parser::parse_body_script(ScriptData& sub, bool expression_ok, ParseFailure& failure) const {
  Parser nested(sub);
  nested.depth_ = depth_;
  if (nested.parse_script()) return true;
  failure = nested.failure();
  if (!expression_ok) return false;
  sub.relations.clear();
  sub.body_tokens.clear();
  sub.scopes.clear();
  sub.cte_names.clear();
  sub.cte_hashes.clear();
  Parser expression(sub);
  expression.depth_ = depth_;
  return expression.parse_expr() && expression.at(TokenKind::Eof) && !sub.brackets.fault.found();
}

// Records a fault inside a body at its place in the file; `offset` and `found_end` are offsets
// into the body's text.
bool Parser::fail_in_body(const StringBody& body, const char* expected, const char* message,
                          std::uint32_t offset, std::uint32_t found_end) {
  if (!failed_) {
    failed_ = true;
    failure_.expected = expected;
    failure_.message = message;
    failure_.token = body.token;
    failure_.offset = body.to_file(offset);
    failure_.found_end = found_end > offset ? body.to_file(found_end) : failure_.offset;
  }
  return false;
}

// Copies the names found in a body into the script: their tokens go to body_tokens with file
// offsets.
void Parser::copy_body_relations(const ScriptData& sub, const StringBody& body) {
  // A replacement's single quotes need escaping inside '...' only.
  const bool escaped = body.quoted && body.quote == '\'' && !body.triple;
  for (const RelationRecord& r : sub.relations) {
    const std::vector<Token>& from = sub.tokens_of(r);
    RelationRecord copy = r;
    copy.in_body = true;
    copy.scope = kNoScope;
    copy.quote_doublings = static_cast<std::uint8_t>(r.quote_doublings + (escaped ? 1 : 0));
    copy.backslash_quotes = r.backslash_quotes || (escaped && d_.backslash_quote_escapes_only);
    copy.first_token = static_cast<std::uint32_t>(data_.body_tokens.size());
    for (std::uint32_t i = r.first_token; i <= r.last_token; ++i) {
      Token t = from[i];
      if (body.quoted) {
        t.begin = body.to_file(t.begin);
        t.end = body.to_file(t.end);
      }
      data_.body_tokens.push_back(t);
    }
    copy.last_token = static_cast<std::uint32_t>(data_.body_tokens.size() - 1);
    data_.relations.push_back(copy);
  }
}

// ---------------------------------------------------------------------------------------------
// Statements that hold a statement or a text to run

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
  return !literal || parse_dynamic_sql(text);
}

// The text of a statement that runs SQL held in a string, when that string is the token at
// `string_token` alone: read like a body, and left a literal when it does not parse (it may be a
// fragment or use another tool's syntax).
bool Parser::parse_dynamic_sql(std::uint32_t string_token) {
  return parse_routine_body(string_token, false, true, d_.national_strings);
}

// A PL/pgSQL body is not read as SQL, but an EXECUTE 'text' statement in it runs constant SQL:
// the body's tokens are scanned for EXECUTE opening a statement with one literal, each read like
// dynamic SQL anywhere else, and the names found are copied out through the body's quoting.
bool Parser::parse_plpgsql_executes(std::uint32_t string_token) {
  SQLKIT_DEPTH();
  StringBody body;
  if (!locate_string_body(toks_[string_token], data_.source, d_, false, body)) return true;
  // Most bodies run no dynamic SQL: a look for the word spares tokenizing them.
  if (!contains_word_ignoring_case(body.text(data_.source), "execute")) return true;
  body.token = string_token;
  const Dialect body_dialect = server_dialect(d_);
  ScriptData sub;
  TokenizeError token_error;
  if (!tokenize_body(data_.source, body, body_dialect, sub, token_error)) return true;
  Parser scanner(sub);
  scanner.depth_ = depth_;
  const std::vector<Token>& t = sub.tokens;
  for (std::uint32_t i = 1; i + 2 < t.size(); ++i) {
    if (t[i].keyword != KW_EXECUTE || t[i + 1].kind != TokenKind::String) continue;
    const Token& before = t[i - 1];
    const Token& after = t[i + 2];
    // a statement, OPEN c FOR, FOR r IN, RETURN QUERY
    const bool opens = before.kind == TokenKind::Semicolon || before.keyword == KW_BEGIN ||
                       before.keyword == KW_THEN || before.keyword == KW_ELSE ||
                       before.keyword == KW_LOOP || before.keyword == KW_FOR ||
                       before.keyword == KW_IN || before.keyword == KW_QUERY;
    const bool alone = after.kind == TokenKind::Semicolon || after.keyword == KW_USING ||
                       after.keyword == KW_INTO || after.keyword == KW_LOOP;
    if (opens && alone) scanner.parse_dynamic_sql(i + 1);
  }
  copy_body_relations(sub, body);
  return true;
}

// DO [LANGUAGE plpgsql] 'block' [LANGUAGE plpgsql]: an anonymous PL/pgSQL block, scanned for its
// constant dynamic SQL; a block in another language is read as a tail.
bool Parser::parse_do() {
  advance();  // DO
  bool plpgsql = true;
  if (accept(KW_LANGUAGE)) {
    plpgsql = at(KW_PLPGSQL);
    if (!at_statement_end()) advance();
  }
  if (!at(TokenKind::String) || !d_.dollar_tag_strings) return parse_loose_tail();
  const std::uint32_t text = pos_;
  advance();
  if (accept(KW_LANGUAGE)) {
    plpgsql = at(KW_PLPGSQL);
    if (!at_statement_end()) advance();
  }
  SQLKIT_TRY(parse_loose_tail());
  return !plpgsql || parse_plpgsql_executes(text);
}

// ---------------------------------------------------------------------------------------------
// Scripting statements without a keyword of their own

// name := value, or a call standing as a statement: SYSTEM$LOG_INFO('done')
bool Parser::parse_assignment() {
  if (peek(1, TokenKind::LParen)) return parse_expr();
  advance();
  SQLKIT_TRY(expect(TokenKind::ColonAssign));
  return parse_scripting_value();
}

// The value of an assignment: an expression, or a statement in parentheses that yields a result
// set.
bool Parser::parse_scripting_value() {
  if (at(TokenKind::LParen) && peek(1, KW_EXECUTE) && peek(2, KW_IMMEDIATE))
    return parse_scripting_execute();
  if (at(TokenKind::LParen) && peek(1, KW_CALL)) return parse_scripting_call();
  if (at(KW_ASYNC) && peek(1, TokenKind::LParen)) return parse_async();
  return parse_expr();
}

// ASYNC (statement): a child job whose result set AWAIT collects later
bool Parser::parse_async() {
  if (!d_.async_jobs) return fail("a statement");
  advance();
  SQLKIT_TRY(expect(TokenKind::LParen));
  const bool outer = in_bracketed_statement_;
  in_bracketed_statement_ = true;
  const bool ok = parse_nested_statement();
  in_bracketed_statement_ = outer;
  return ok && expect(TokenKind::RParen);
}

// AWAIT result_set | AWAIT ALL
bool Parser::parse_await() {
  if (!d_.async_jobs) return fail("a statement");
  advance();
  return accept(KW_ALL) || parse_ident("a result set");
}

// (EXECUTE IMMEDIATE text [USING (...)])
bool Parser::parse_scripting_execute() {
  pos_ += 3;
  SQLKIT_TRY(parse_expr());
  if (accept(KW_USING)) SQLKIT_TRY(parse_bracketed());
  return expect(TokenKind::RParen);
}

// (CALL procedure(args))
bool Parser::parse_scripting_call() {
  pos_ += 2;
  SQLKIT_TRY(parse_object_name("a procedure name"));
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_function_args());
  return expect(TokenKind::RParen);
}

// LET name [type] {:= | DEFAULT} value; LET c CURSOR FOR {query | result set}
bool Parser::parse_let() {
  advance();
  SQLKIT_TRY(parse_ident("a variable name"));
  if (accept(KW_CURSOR)) return parse_let_cursor();
  if (!at(TokenKind::ColonAssign) && !at(KW_DEFAULT)) SQLKIT_TRY(parse_type());
  if (!accept(TokenKind::ColonAssign)) SQLKIT_TRY(expect(KW_DEFAULT));
  return parse_scripting_value();
}

// FOR {query | result set}, after LET c CURSOR
bool Parser::parse_let_cursor() {
  SQLKIT_TRY(expect(KW_FOR));
  if (at_query_start(0)) return parse_query();
  return parse_ident("a query or a result set");
}

// ---------------------------------------------------------------------------------------------
// Typed lambdas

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
      if (peek(i, TokenKind::LParen)) {
        const std::uint32_t close = closer_of(pos_ + i);
        if (close == kNoPartner) return false;
        i = close + 1 - pos_;
      }
    }
    if (!paren || !peek(i, TokenKind::Comma)) break;
    ++i;
  }
  if (paren && !peek(i++, TokenKind::RParen)) return false;
  return typed && peek(i, TokenKind::Arrow);
}

// params -> expr, once at_typed_lambda has checked the parameters
bool Parser::parse_typed_lambda() {
  while (!at(TokenKind::Arrow)) advance();  // the parameters, checked by at_typed_lambda
  advance();
  return parse_expr();
}

}  // namespace sqlkit
