// Everyday statements around queries: EXPLAIN, ANALYZE, VACUUM, REINDEX, PREPARE, COPY, SET,
// transactions and block keywords, and the generic tail reader for statements that name no
// handed-over relation (GRANT, COMMENT ON, USE, SHOW, ...).

#include "parser.h"

namespace sqlkit {

bool Parser::parse_loose_statement() {
  advance();  // the leading keyword
  return parse_loose_tail();
}

// EXPLAIN [options] statement; DESCRIBE t; DESCRIBE SELECT ...; SUMMARIZE ...
bool Parser::parse_explain() {
  advance();
  if (at(TokenKind::LParen) && !at_query_start(1)) SQLKIT_TRY(parse_bracketed());
  while (!at_statement_end() && !at_query_start(0) && !at(KW_INSERT) && !at(KW_UPDATE) &&
         !at(KW_DELETE) && !at(KW_MERGE) && !at(KW_CREATE)) {
    if (at(TokenKind::LParen) || at(TokenKind::LBracket)) {
      SQLKIT_TRY(parse_bracketed());
      continue;
    }
    if (at(TokenKind::RParen) || at(TokenKind::Error)) return fail("end of statement");
    advance();
  }
  if (at_statement_end()) return true;
  if (at_query_start(0) || at(KW_INSERT) || at(KW_UPDATE) || at(KW_DELETE) || at(KW_MERGE) ||
      at(KW_CREATE))
    return parse_nested_statement();
  return parse_loose_tail();
}

// ANALYZE [VERBOSE] [(options)] [table [(columns)], ...]; MySQL: ANALYZE [LOCAL] TABLE t, ...
bool Parser::parse_analyze() {
  advance();
  accept(KW_VERBOSE);
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
  if (!accept(KW_NO_WRITE_TO_BINLOG)) accept(KW_LOCAL);
  accept(KW_TABLE);
  if (at_statement_end()) return true;
  while (true) {
    SQLKIT_TRY(parse_relation(RelationRole::Analyze));
    if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
    if (!accept(TokenKind::Comma)) break;
  }
  return parse_loose_tail();
}

bool Parser::parse_vacuum() {
  advance();
  while (at(KW_FULL) || at(KW_FREEZE) || at(KW_VERBOSE) || at(KW_ANALYZE) || at(KW_ANALYSE))
    advance();
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
  if (at_statement_end()) return true;
  while (true) {
    SQLKIT_TRY(parse_object_name("a table name"));
    if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
    if (!accept(TokenKind::Comma)) break;
  }
  return true;
}

// REINDEX [(options)] {INDEX | TABLE | SCHEMA | DATABASE | SYSTEM} [CONCURRENTLY] name
bool Parser::parse_reindex() {
  advance();
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
  const bool optional_name = at(KW_DATABASE) || at(KW_SYSTEM);
  if (!accept(KW_INDEX) && !accept(KW_TABLE) && !accept(KW_SCHEMA) && !accept(KW_DATABASE) &&
      !accept(KW_SYSTEM))
    return fail("INDEX, TABLE, SCHEMA, DATABASE or SYSTEM");
  accept(KW_CONCURRENTLY);
  if (optional_name && at_statement_end()) return true;
  return parse_object_name();
}

// PREPARE name [(types)] AS statement; MySQL: PREPARE name FROM 'text'
bool Parser::parse_prepare() {
  advance();
  if (at(KW_TRANSACTION)) return parse_loose_tail();
  SQLKIT_TRY(parse_ident_or_keyword());
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
  if (accept(KW_AS)) return parse_nested_statement();
  if (accept(KW_FROM)) return parse_expr();
  return parse_loose_tail();
}

// DECLARE items; a Snowflake / PL block may declare several, one per ';', before BEGIN.
bool Parser::parse_declare() {
  advance();
  SQLKIT_TRY(parse_loose_tail(TailQueries::AfterAsOrFor));
  while (!d_.optional_semicolons && at(TokenKind::Semicolon) && is_ident(tok(1)) &&
         !starts_statement(1) && !peek(2, TokenKind::Colon)) {
    advance();
    SQLKIT_TRY(parse_loose_tail(TailQueries::AfterAsOrFor));
  }
  return true;
}

bool Parser::parse_copy() {
  advance();
  if (at(TokenKind::LParen) && at_query_start(1)) {
    SQLKIT_TRY(parse_paren_expr_or_query());
  } else if (at(TokenKind::LParen) && (peek(1, KW_INSERT) || peek(1, KW_UPDATE) ||
                                       peek(1, KW_DELETE) || peek(1, KW_MERGE))) {
    advance();
    SQLKIT_TRY(parse_statement_body());
    SQLKIT_TRY(expect(TokenKind::RParen));
  }
  return parse_loose_tail();
}

bool Parser::parse_set() {
  return parse_loose_statement();
}

bool Parser::parse_values_statement() {
  return parse_query();
}

bool Parser::parse_table_statement() {
  if (!at_query_start(0)) return fail("a statement");
  return parse_query();
}

bool Parser::parse_from_first() {
  if (!d_.from_first) return fail("a statement");
  return parse_query();
}

// BEGIN opens a transaction or a block; ELSE, LOOP, REPEAT open the statements that follow.
bool Parser::parse_block_head() {
  const Kw k = tok().keyword;
  advance();
  if (k == KW_BEGIN) {
    if (at_statement_end() || at(KW_TRAN) || at(KW_TRANSACTION) || at(KW_WORK) ||
        at(KW_DISTRIBUTED) || at(KW_ISOLATION) || at(KW_READ) || at(KW_DEFERRED) || at(KW_NAME) ||
        at(KW_IMMEDIATE) || at(KW_EXCLUSIVE))
      return parse_loose_tail();
    if (!accept(KW_TRY) && !accept(KW_CATCH) && !accept(KW_ATOMIC)) {
      if (at(KW_NOT) && peek(1, KW_ATOMIC)) {
        advance();
        advance();
      }
    }
  } else if (k == KW_EXCEPTION) {
    while (!at_statement_end() && !at(KW_THEN)) advance();
    SQLKIT_TRY(expect(KW_THEN));
  }
  no_terminator_ = true;
  return true;
}

// The heads of scripting blocks, read as statements of their own that need no terminator: the
// statements inside follow, and the block's END is a statement too.

// IF / ELSEIF / WHILE / WHEN cond [THEN | DO | LOOP]
bool Parser::parse_condition_head() {
  advance();
  SQLKIT_TRY(parse_expr());
  if (!accept(KW_THEN) && !accept(KW_DO)) accept(KW_LOOP);
  no_terminator_ = true;
  return true;
}

// CASE [expr] opening a CASE statement; its WHEN branches are condition heads.
bool Parser::parse_case_head() {
  advance();
  if (!at(KW_WHEN)) SQLKIT_TRY(parse_expr());
  no_terminator_ = true;
  return true;
}

// FOR x IN (query) DO; FOR i IN [REVERSE] 1 TO 10 DO
bool Parser::parse_for_head() {
  advance();
  SQLKIT_TRY(parse_ident("a loop variable"));
  SQLKIT_TRY(expect(KW_IN));
  accept(KW_REVERSE);
  SQLKIT_TRY(parse_expr());
  if (accept(KW_TO)) SQLKIT_TRY(parse_expr());
  SQLKIT_TRY(expect(KW_DO));
  no_terminator_ = true;
  return true;
}

// UNTIL cond END REPEAT closes a REPEAT loop.
bool Parser::parse_until_end() {
  advance();
  SQLKIT_TRY(parse_expr());
  SQLKIT_TRY(expect(KW_END));
  accept(KW_REPEAT);
  return true;
}

}  // namespace sqlkit
