// Definitions: CREATE (TABLE, VIEW, INDEX, SCHEMA, POLICY, STATISTICS, RULE, routines and
// triggers), ALTER, DROP and TRUNCATE.

#include "parser.h"

namespace sqlkit {
namespace {

// Statements that open a routine body without AS (MySQL: RETURN ..., BEGIN ... END).
bool is_body_start(Kw k) {
  switch (k) {
    case KW_SELECT:
    case KW_INSERT:
    case KW_UPDATE:
    case KW_DELETE:
    case KW_MERGE:
    case KW_BEGIN:
    case KW_RETURN:
    case KW_DECLARE:
    case KW_IF:
    case KW_WHILE:
      return true;
    default:
      return false;
  }
}

// Words that may stand between CREATE and the object type.
bool is_create_modifier(const Token& t) {
  if (t.kind != TokenKind::Word) return false;
  switch (t.keyword) {
    case KW_TEMP:
    case KW_TEMPORARY:
    case KW_GLOBAL:
    case KW_LOCAL:
    case KW_UNLOGGED:
    case KW_TRANSIENT:
    case KW_VOLATILE:
    case KW_SECURE:
    case KW_RECURSIVE:
    case KW_UNIQUE:
    case KW_CLUSTERED:
    case KW_NONCLUSTERED:
    case KW_FULLTEXT:
    case KW_SPATIAL:
    case KW_BITMAP:
    case KW_COLUMNSTORE:
    case KW_MULTISET:
    case KW_EXTERNAL:
    case KW_HYBRID:
    case KW_DYNAMIC:
    case KW_ICEBERG:
    case KW_SNAPSHOT:  // BigQuery: CREATE SNAPSHOT TABLE s CLONE t
      return true;
    default:
      return false;
  }
}

// Where the value of MySQL's DEFINER = ... / ALGORITHM = ... ends.
bool ends_definer_value(const Token& t) {
  if (t.kind != TokenKind::Word) return false;
  switch (t.keyword) {
    case KW_PROCEDURE:
    case KW_FUNCTION:
    case KW_VIEW:
    case KW_TRIGGER:
    case KW_EVENT:
    case KW_SQL:
    case KW_ALGORITHM:
    case KW_DEFINER:
      return true;
    default:
      return false;
  }
}

}  // namespace

// CREATE [OR REPLACE | OR ALTER] [modifiers] object ...
bool Parser::parse_create() {
  SQLKIT_TRY(expect(KW_CREATE));
  if (accept(KW_OR)) {
    if (!accept(KW_REPLACE)) SQLKIT_TRY(expect(KW_ALTER));
  }
  skip_create_modifiers();
  if (at(KW_FOREIGN) && peek(1, KW_TABLE)) return parse_create_foreign_table();
  if (at(KW_CONSTRAINT) && peek(1, KW_TRIGGER)) advance();
  if (at(KW_TABLE) && d_.create_table_functions && peek(1, KW_FUNCTION) &&
      !peek(2, TokenKind::LParen))  // CREATE TABLE function (a INT) names a table
    return parse_create_table_function();
  if (at(KW_TABLE)) return parse_create_table();
  if (at(KW_SEMANTIC) && d_.semantic_views && peek(1, KW_VIEW)) return parse_create_semantic_view();
  if (at(KW_VIEW) || (at(KW_MATERIALIZED) && peek(1, KW_VIEW))) return parse_create_view();
  if (at(KW_INDEX)) return parse_create_index();
  if (at(KW_SCHEMA)) return parse_create_schema();
  if (at(KW_POLICY)) return parse_create_policy();
  if (at(KW_STATISTICS)) return parse_create_statistics();
  if (at(KW_RULE)) return parse_create_rule();
  if (at(KW_TASK)) return parse_create_task();
  if (at(KW_SYNONYM) || (at(KW_PUBLIC) && peek(1, KW_SYNONYM))) return parse_create_synonym();
  if (at(KW_STREAM)) return parse_create_stream();
  if (at(KW_PIPE)) return parse_create_pipe();
  if (at(KW_PROCEDURE) || at(KW_PROC) || at(KW_FUNCTION) || at(KW_MACRO) || at(KW_TRIGGER) ||
      at(KW_EVENT))
    return parse_create_routine();
  if (at(TokenKind::Word)) {
    advance();
    return parse_loose_tail();
  }
  return fail("an object type");
}

// TABLE FUNCTION [IF NOT EXISTS] name (params) [RETURNS TABLE<columns>] [OPTIONS (...)] AS query:
// a function, no table, however the query reads
bool Parser::parse_create_table_function() {
  pos_ += 2;  // TABLE FUNCTION
  SQLKIT_TRY(parse_if_not_exists());
  SQLKIT_TRY(parse_object_name("a function name"));
  SQLKIT_TRY(parse_parenthesized());
  if (accept(KW_RETURNS)) SQLKIT_TRY(parse_type());
  SQLKIT_TRY(parse_options_tail());
  SQLKIT_TRY(expect(KW_AS));
  return parse_query();
}

// SEMANTIC VIEW [IF NOT EXISTS] name TABLES (table, ...) [RELATIONSHIPS (...)] [FACTS (...)]
// [DIMENSIONS (...)] [METRICS (...)] [options]: the logical tables are tables the view reads
bool Parser::parse_create_semantic_view() {
  pos_ += 2;  // SEMANTIC VIEW
  SQLKIT_TRY(parse_if_not_exists());
  SQLKIT_TRY(parse_object_name("a view name"));
  SQLKIT_TRY(expect(KW_TABLES));
  SQLKIT_TRY(expect(TokenKind::LParen));
  do {
    SQLKIT_TRY(parse_semantic_table());
  } while (accept(TokenKind::Comma));
  SQLKIT_TRY(expect(TokenKind::RParen));
  if (accept(KW_RELATIONSHIPS)) SQLKIT_TRY(parse_parenthesized());  // aliases and columns only
  while (at(KW_FACTS) || at(KW_DIMENSIONS) || at(KW_METRICS)) {
    advance();
    SQLKIT_TRY(expect(TokenKind::LParen));
    do {
      if (!accept(KW_PRIVATE)) accept(KW_PUBLIC);
      SQLKIT_TRY(parse_object_name("a table alias and a name"));
      SQLKIT_TRY(expect(KW_AS));
      SQLKIT_TRY(parse_expr());
      SQLKIT_TRY(parse_semantic_annotations());
    } while (accept(TokenKind::Comma));
    SQLKIT_TRY(expect(TokenKind::RParen));
  }
  return parse_loose_tail();
}

// [alias AS] table [PRIMARY KEY (cols)] [UNIQUE (cols) ...] [annotations]
bool Parser::parse_semantic_table() {
  if (is_ident(tok()) && peek(1, KW_AS)) pos_ += 2;
  SQLKIT_TRY(parse_relation(RelationRole::From));
  while (true) {
    if (at(KW_PRIMARY) && peek(1, KW_KEY)) {
      pos_ += 2;
      SQLKIT_TRY(parse_paren_ident_list());
    } else if (accept(KW_UNIQUE)) {
      SQLKIT_TRY(parse_paren_ident_list());
    } else {
      return parse_semantic_annotations();
    }
  }
}

// [WITH SYNONYMS [=] ('name', ...)] [COMMENT = 'text']
bool Parser::parse_semantic_annotations() {
  if (at(KW_WITH) && peek(1, KW_SYNONYMS)) {
    pos_ += 2;
    accept(TokenKind::Eq);
    SQLKIT_TRY(parse_parenthesized());
  }
  if (!accept(KW_COMMENT)) return true;
  SQLKIT_TRY(expect(TokenKind::Eq));
  return expect(TokenKind::String);
}

// [PUBLIC] SYNONYM [IF NOT EXISTS] s FOR t: s is another name of the table t
bool Parser::parse_create_synonym() {
  accept(KW_PUBLIC);
  advance();  // SYNONYM
  SQLKIT_TRY(parse_if_not_exists());
  SQLKIT_TRY(parse_object_name("a synonym name"));
  SQLKIT_TRY(expect(KW_FOR));
  SQLKIT_TRY(parse_relation(RelationRole::Synonym, "a table name"));
  return parse_loose_tail();
}

// STREAM [IF NOT EXISTS] s [COPY GRANTS] ON {[EXTERNAL | DYNAMIC] TABLE | VIEW} t ...: the changes
// of t; a stream on a stage names no table
bool Parser::parse_create_stream() {
  advance();  // STREAM
  SQLKIT_TRY(parse_if_not_exists());
  SQLKIT_TRY(parse_object_name("a stream name"));
  while (!at_statement_end() && !at(KW_ON) && !tail_stops_here()) advance();
  if (!accept(KW_ON)) return parse_loose_tail();
  if ((at(KW_EXTERNAL) || at(KW_DYNAMIC)) && peek(1, KW_TABLE)) advance();
  if (accept(KW_TABLE) || accept(KW_VIEW))
    SQLKIT_TRY(parse_relation(RelationRole::TableSource, "a table name"));
  return parse_loose_tail();
}

// PIPE [IF NOT EXISTS] p [options] AS COPY INTO t ...: the pipe loads t
bool Parser::parse_create_pipe() {
  advance();  // PIPE
  while (!at_statement_end() && !at(KW_AS) && !tail_stops_here()) {
    bool skipped = false;
    SQLKIT_TRY(step_bracketed(skipped));
    if (!skipped) advance();
  }
  if (accept(KW_AS) && at(KW_COPY)) return parse_copy();
  return parse_loose_tail();
}

// TEMPORARY, UNIQUE, EXTERNAL, SECURE ..., DEFINER = u, ALGORITHM = a, SQL SECURITY x: what may
// stand between CREATE and the object type
void Parser::skip_create_modifiers() {
  while (true) {
    if (is_create_modifier(tok()) || (at(KW_AGGREGATE) && peek(1, KW_FUNCTION))) {
      advance();
    } else if ((at(KW_DEFINER) || at(KW_ALGORITHM)) && peek(1, TokenKind::Eq)) {
      advance();  // DEFINER = user@host: the value runs up to the next option or the object type
      advance();
      advance();
      while (!at_statement_end() && !ends_definer_value(tok())) advance();
    } else if (at(KW_SQL) && peek(1, KW_SECURITY)) {
      advance();
      advance();
      advance();
    } else {
      return;
    }
  }
}

// CREATE PROCEDURE | PROC | FUNCTION | MACRO | TRIGGER | EVENT: a T-SQL routine, a routine whose
// body is a string, or a header whose body is the statements that follow
bool Parser::parse_create_routine() {
  if (d_.statement_routine_bodies &&
      (at(KW_PROCEDURE) || at(KW_PROC) || at(KW_FUNCTION) || at(KW_TRIGGER)))
    return parse_tsql_routine();
  if (at(KW_TRIGGER) || at(KW_EVENT)) {
    const bool event = at(KW_EVENT);
    advance();
    return parse_routine_header(true, !event);
  }
  if (d_.routine_string_bodies && (at(KW_PROCEDURE) || at(KW_FUNCTION) || at(KW_MACRO)))
    return parse_routine_definition();
  advance();
  SQLKIT_TRY(parse_if_not_exists());
  return parse_routine_header(false);
}

// The header of a procedure, function or trigger. The body is read as the statements that follow
// (T-SQL AS BEGIN ..., MySQL BEGIN ... END, RETURN ...); bodies in strings stay strings.
bool Parser::parse_routine_header(bool trigger, bool on_table) {
  while (!at_statement_end()) {
    if (tail_stops_here()) return true;
    bool skipped = false;
    SQLKIT_TRY(step_bracketed(skipped));
    if (skipped) continue;
    // ON t, and a constraint trigger's FROM t; not ON SCHEMA | DATABASE
    if (on_table && (at(KW_ON) || at(KW_FROM)) && !peek(1, KW_SCHEMA) && !peek(1, KW_DATABASE) &&
        is_ident(tok(1))) {
      advance();
      SQLKIT_TRY(parse_relation(RelationRole::Trigger, "a table name"));
      continue;
    }
    if (accept_routine_body_start(trigger)) {
      no_terminator_ = true;
      return true;
    }
    if (trigger && at(KW_FOR) && peek(1, KW_EACH)) {
      bool body = false;
      SQLKIT_TRY(parse_for_each(body));
      if (body) {
        no_terminator_ = true;
        return true;
      }
      continue;
    }
    advance();
  }
  return true;
}

// Whether a routine's body starts here: AS statement, BEGIN, a body statement (not in triggers),
// label: BEGIN, or a trigger's DO statement; AS and DO are read.
bool Parser::accept_routine_body_start(bool trigger) {
  if (at(KW_AS) && peek(1, TokenKind::Word) && starts_statement(1) && !peek(1, KW_CASE) &&
      !peek(1, KW_TABLE)) {
    advance();
    return true;
  }
  if (at(KW_BEGIN) || (!trigger && at(TokenKind::Word) && is_body_start(tok().keyword)))
    return true;
  if (d_.label_statements && is_ident(tok()) && peek(1, TokenKind::Colon) && peek(2, KW_BEGIN))
    return true;
  if (trigger && at(KW_DO) && starts_statement(1)) {  // CREATE EVENT e ON SCHEDULE ... DO stmt
    advance();
    return true;
  }
  return false;
}

// FOR EACH ROW | STATEMENT [WHEN (cond)]; `body` when the trigger's statement follows at once
bool Parser::parse_for_each(bool& body) {
  advance();  // FOR
  advance();  // EACH
  advance();  // ROW / STATEMENT
  if (accept(KW_WHEN)) SQLKIT_TRY(parse_bracketed());
  body = starts_statement(0) && !at(TokenKind::LParen);
  return true;
}

// CREATE TABLE [IF NOT EXISTS] name PARTITION OF t ... | OF type ... | [(elements) | LIKE | CLONE |
// COPY t] [options] [[AS] query]
bool Parser::parse_create_table() {
  statement_kind_ = StatementKind::CreateTable;
  SQLKIT_TRY(expect(KW_TABLE));
  SQLKIT_TRY(parse_if_not_exists());
  SQLKIT_TRY(parse_relation(RelationRole::CreateTable));
  if (at(KW_PARTITION) && peek(1, KW_OF)) {  // not BigQuery's PARTITION BY
    advance();
    SQLKIT_TRY(expect(KW_OF));
    SQLKIT_TRY(parse_relation(RelationRole::TableSource));
    SQLKIT_TRY(parse_typed_table_elements());
    return parse_loose_tail();  // FOR VALUES ... | DEFAULT, and the options
  }
  if (accept(KW_OF)) {
    SQLKIT_TRY(parse_object_name("a type name"));
    SQLKIT_TRY(parse_typed_table_elements());
    return parse_loose_tail();
  }
  untyped_column_ = 0;
  if (at(TokenKind::LParen) && !at_query_start(1)) {
    SQLKIT_TRY(parse_table_elements());
  } else if (accept(KW_LIKE) || accept(KW_CLONE) || accept(KW_COPY)) {
    SQLKIT_TRY(parse_relation(RelationRole::TableSource));
    if (at(KW_FOR) && peek(1, KW_SYSTEM_TIME)) SQLKIT_TRY(parse_system_time());  // a past version
  }
  SQLKIT_TRY(parse_options_tail());
  if (untyped_column_ != 0 && !d_.loose_column_attributes && !at(KW_AS) && !at_query_start(0)) {
    pos_ = untyped_column_ - 1;  // a column without a type names a column of the query
    return fail("a data type");
  }
  SQLKIT_TRY(parse_create_table_query());
  return parse_loose_tail();
}

// FOREIGN TABLE [IF NOT EXISTS] t [PARTITION OF parent] ... [INHERITS (parents)] SERVER s ...;
// columns may carry OPTIONS (...), so the definition is read loosely
bool Parser::parse_create_foreign_table() {
  statement_kind_ = StatementKind::CreateTable;
  pos_ += 2;  // FOREIGN TABLE
  SQLKIT_TRY(parse_if_not_exists());
  SQLKIT_TRY(parse_relation(RelationRole::CreateTable));
  if (at(KW_PARTITION) && peek(1, KW_OF)) {
    pos_ += 2;
    SQLKIT_TRY(parse_relation(RelationRole::TableSource));
  }
  if (at(TokenKind::LParen)) {  // the columns: only REFERENCES t names a table
    const std::uint32_t closer = closer_of(pos_);
    if (closer == kNoPartner) return parse_bracketed();  // which fails, saying why
    advance();
    while (pos_ < closer && !at_statement_end()) {
      if (at(KW_REFERENCES)) {
        SQLKIT_TRY(parse_references());
        continue;
      }
      bool skipped = false;
      SQLKIT_TRY(step_bracketed(skipped));
      if (!skipped) advance();
    }
    SQLKIT_TRY(expect(TokenKind::RParen));
  }
  SQLKIT_TRY(parse_options_tail());
  return parse_loose_tail();
}

// (column | constraint, ...), with a trailing comma where the dialect allows one
bool Parser::parse_table_elements() {
  advance();  // (
  if (!at(TokenKind::RParen)) {
    while (true) {
      SQLKIT_TRY(parse_table_element());
      if (!accept(TokenKind::Comma)) break;
      if ((d_.trailing_commas || d_.column_list_trailing_comma) && at(TokenKind::RParen)) break;
    }
  }
  return expect(TokenKind::RParen);
}

// [AS] query after the table's definition; AS EXECUTE ... is left to the loose tail
bool Parser::parse_create_table_query() {
  if (accept(KW_AS)) {
    if (at(KW_EXECUTE)) return true;
    if (d_.graph_tables && (accept(KW_NODE) || accept(KW_EDGE) || accept(KW_FILETABLE)))
      return true;  // SQL Server: the kind of the table, not a query
    if (!at_query_start(0)) return fail("a query");
    return parse_query();
  }
  return !at_query_start(0) || parse_query();
}

// CREATE [MATERIALIZED] VIEW [IF NOT EXISTS] name [(cols)] [options] AS query [WITH ...]
bool Parser::parse_create_view() {
  statement_kind_ = StatementKind::CreateView;
  accept(KW_MATERIALIZED);
  SQLKIT_TRY(expect(KW_VIEW));
  SQLKIT_TRY(parse_if_not_exists());
  SQLKIT_TRY(parse_relation(RelationRole::CreateView, "a view name"));
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
  SQLKIT_TRY(parse_options_tail());
  SQLKIT_TRY(expect(KW_AS));
  SQLKIT_TRY(parse_query());
  return !accept(KW_WITH) || parse_view_check_option();
}

// (WITH) [CASCADED | LOCAL] CHECK OPTION | [NO] DATA
bool Parser::parse_view_check_option() {
  if (accept(KW_NO)) return expect(KW_DATA);
  if (accept(KW_DATA)) return true;
  if (!accept(KW_CASCADED)) accept(KW_LOCAL);
  SQLKIT_TRY(expect(KW_CHECK));
  return expect(KW_OPTION);
}

// CREATE INDEX [CONCURRENTLY] [IF NOT EXISTS] [name] [USING method] ON [ONLY] table ...
bool Parser::parse_create_index() {
  statement_kind_ = StatementKind::CreateIndex;
  SQLKIT_TRY(expect(KW_INDEX));
  accept(KW_CONCURRENTLY);
  SQLKIT_TRY(parse_if_not_exists());
  if (!at(KW_ON)) SQLKIT_TRY(parse_object_name("an index name"));
  if (accept(KW_USING)) SQLKIT_TRY(parse_ident_or_keyword());
  SQLKIT_TRY(expect(KW_ON));
  accept(KW_ONLY);
  SQLKIT_TRY(parse_relation(RelationRole::CreateIndex));
  return parse_loose_tail();
}

// CREATE SCHEMA [IF NOT EXISTS] [name] [AUTHORIZATION role] [element ...]
bool Parser::parse_create_schema() {
  advance();  // SCHEMA / DATABASE
  const bool if_not_exists = at(KW_IF) && peek(1, KW_NOT);
  SQLKIT_TRY(parse_if_not_exists());
  if (!at(KW_AUTHORIZATION)) SQLKIT_TRY(parse_object_name("a schema name"));
  if (accept(KW_AUTHORIZATION)) SQLKIT_TRY(parse_ident_or_keyword());
  while (at(KW_CREATE) || at(KW_GRANT)) {
    if (if_not_exists) return fail("end of statement");
    in_schema_elements_ = true;
    const bool ok = parse_statement_body();
    in_schema_elements_ = false;
    SQLKIT_TRY(ok);
  }
  return parse_loose_tail();
}

// CREATE POLICY name ON table [AS PERMISSIVE | RESTRICTIVE] [FOR command] [TO ...] [USING ...]
bool Parser::parse_create_policy() {
  SQLKIT_TRY(expect(KW_POLICY));
  SQLKIT_TRY(parse_ident("a policy name"));
  SQLKIT_TRY(expect(KW_ON));
  SQLKIT_TRY(parse_relation(RelationRole::Policy));
  if (accept(KW_AS)) {
    if (!accept(KW_PERMISSIVE) && !accept(KW_RESTRICTIVE)) return fail("PERMISSIVE or RESTRICTIVE");
  }
  if (accept(KW_FOR)) {
    if (!accept(KW_ALL) && !accept(KW_SELECT) && !accept(KW_INSERT) && !accept(KW_UPDATE) &&
        !accept(KW_DELETE))
      return fail("ALL, SELECT, INSERT, UPDATE or DELETE");
  }
  return parse_policy_rest();
}

// [TO roles] [USING (expr)] [WITH CHECK (expr)] of CREATE / ALTER POLICY.
bool Parser::parse_policy_rest() {
  if (accept(KW_TO)) {
    SQLKIT_TRY(parse_ident_or_keyword());
    while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_ident_or_keyword());
  }
  if (accept(KW_USING)) {
    if (!at(TokenKind::LParen)) return fail("(");
    SQLKIT_TRY(parse_paren_expr_or_query());
  }
  if (accept(KW_WITH)) {
    SQLKIT_TRY(expect(KW_CHECK));
    if (!at(TokenKind::LParen)) return fail("(");
    SQLKIT_TRY(parse_paren_expr_or_query());
  }
  return true;
}

// CREATE STATISTICS [IF NOT EXISTS] [name] [(kinds)] ON col | (expr), ... FROM table
bool Parser::parse_create_statistics() {
  SQLKIT_TRY(expect(KW_STATISTICS));
  SQLKIT_TRY(parse_if_not_exists());
  if (!at(KW_ON) && !at(TokenKind::LParen)) SQLKIT_TRY(parse_object_name());
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
  SQLKIT_TRY(expect(KW_ON));
  if (at(TokenKind::TempName) || at(TokenKind::Template) ||
      (is_ident(tok()) && (peek(1, TokenKind::Dot) || peek(1, TokenKind::LParen)))) {
    // SQL Server: ON t (columns) [WITH ...], on a #temp table too
    SQLKIT_TRY(parse_relation(RelationRole::Maintenance, "a table name"));
    if (!at(TokenKind::LParen)) return fail("(");
    SQLKIT_TRY(parse_bracketed());
    return parse_loose_tail();
  }
  while (true) {
    if (accept(TokenKind::LParen)) {
      SQLKIT_TRY(parse_expr());
      SQLKIT_TRY(expect(TokenKind::RParen));
    } else {
      SQLKIT_TRY(parse_ident_or_keyword());
    }
    if (!accept(TokenKind::Comma)) break;
  }
  SQLKIT_TRY(expect(KW_FROM));
  return parse_relation(RelationRole::Maintenance, "a table name");
}

// CREATE RULE name AS ON event TO table [WHERE cond] DO [ALSO|INSTEAD] action
bool Parser::parse_create_rule() {
  SQLKIT_TRY(expect(KW_RULE));
  SQLKIT_TRY(parse_ident("a rule name"));
  SQLKIT_TRY(expect(KW_AS));
  if (d_.check_rules && !at(KW_ON)) return parse_expr();  // SQL Server: AS @v >= 0
  SQLKIT_TRY(expect(KW_ON));
  if (!accept(KW_SELECT) && !accept(KW_INSERT) && !accept(KW_UPDATE) && !accept(KW_DELETE))
    return fail("SELECT, INSERT, UPDATE or DELETE");
  SQLKIT_TRY(expect(KW_TO));
  SQLKIT_TRY(parse_relation(RelationRole::Trigger, "a table name"));
  if (accept(KW_WHERE)) SQLKIT_TRY(parse_expr());
  SQLKIT_TRY(expect(KW_DO));
  if (!accept(KW_ALSO)) accept(KW_INSTEAD);
  if (accept(KW_NOTHING)) return true;
  if (at(TokenKind::LParen) && !at_query_start(1)) {
    advance();
    while (!at(TokenKind::RParen)) {
      if (accept(TokenKind::Semicolon)) continue;
      SQLKIT_TRY(parse_rule_action());
    }
    return expect(TokenKind::RParen);
  }
  return parse_rule_action();
}

// NOTIFY channel [, 'payload'] | a statement: the action of a rule
bool Parser::parse_rule_action() {
  if (at(KW_NOTIFY)) {
    advance();
    SQLKIT_TRY(parse_ident_or_keyword());
    if (accept(TokenKind::Comma)) SQLKIT_TRY(expect(TokenKind::String));
    return true;
  }
  return parse_nested_statement();
}

// ALTER [ONLINE | IGNORE] TABLE | VIEW | POLICY | routine ...; other objects read loosely
bool Parser::parse_alter() {
  statement_kind_ = StatementKind::Alter;
  SQLKIT_TRY(expect(KW_ALTER));
  while (at(KW_ONLINE) || at(KW_IGNORE)) advance();
  if (accept(KW_TABLE)) return parse_alter_table();
  if (accept(KW_VIEW)) {
    accept_if_exists();
    SQLKIT_TRY(parse_relation(RelationRole::AlterView));
    return parse_loose_tail();
  }
  if (accept(KW_POLICY)) return parse_alter_policy();
  if (accept(KW_RULE)) {  // RULE r ON t RENAME TO n
    SQLKIT_TRY(parse_ident("a rule name"));
    SQLKIT_TRY(expect(KW_ON));
    SQLKIT_TRY(parse_relation(RelationRole::Trigger));
    return parse_loose_tail();
  }
  if (d_.statement_routine_bodies &&
      (at(KW_PROCEDURE) || at(KW_PROC) || at(KW_FUNCTION) || at(KW_TRIGGER)))
    return parse_tsql_routine();
  if (at(KW_PROCEDURE) || at(KW_PROC) || at(KW_FUNCTION) || at(KW_TRIGGER)) {
    const bool trigger = at(KW_TRIGGER);
    advance();
    return parse_routine_header(trigger, trigger);
  }
  if (at(KW_MATERIALIZED) && peek(1, KW_VIEW)) {
    pos_ += 2;
    accept_if_exists();
    SQLKIT_TRY(parse_relation(RelationRole::AlterView));
    return parse_loose_tail();
  }
  if ((at(KW_DYNAMIC) || at(KW_EXTERNAL) || at(KW_ICEBERG)) && peek(1, KW_TABLE)) {
    pos_ += 2;  // Snowflake's other tables: their own actions (REFRESH, SUSPEND, ...)
    accept_if_exists();
    SQLKIT_TRY(parse_relation(RelationRole::AlterTable));
    return parse_loose_tail();
  }
  if (at(KW_FOREIGN) && peek(1, KW_TABLE)) {  // columns may carry OPTIONS (...): read loosely
    pos_ += 2;
    accept_if_exists();
    accept(KW_ONLY);
    SQLKIT_TRY(parse_relation(RelationRole::AlterTable));
    accept(TokenKind::Star);
    do {
      SQLKIT_TRY(parse_table_name_action());
    } while (accept(TokenKind::Comma));
    return parse_loose_tail();
  }
  return parse_loose_tail();
}

// (ALTER TABLE) [IF EXISTS] [ONLY] name [*] action, ... | ALL IN TABLESPACE ...
bool Parser::parse_alter_table() {
  accept_if_exists();
  if (at(KW_ALL) && peek(1, KW_IN)) return parse_loose_tail();
  accept(KW_ONLY);
  SQLKIT_TRY(parse_relation(RelationRole::AlterTable));
  accept(TokenKind::Star);
  return parse_alter_table_actions();
}

// (ALTER POLICY) name ON table RENAME TO new | [TO roles] [USING (...)] [WITH CHECK (...)]
bool Parser::parse_alter_policy() {
  SQLKIT_TRY(parse_ident("a policy name"));
  SQLKIT_TRY(expect(KW_ON));
  SQLKIT_TRY(parse_relation(RelationRole::Policy));
  if (!accept(KW_RENAME)) return parse_policy_rest();
  SQLKIT_TRY(expect(KW_TO));
  return parse_ident();
}

// DROP object-type ..., read loosely: a dropped object hands over no relation
bool Parser::parse_drop() {
  statement_kind_ = StatementKind::Drop;
  SQLKIT_TRY(expect(KW_DROP));
  if (!at(TokenKind::Word)) return fail("an object type");
  return parse_loose_tail();
}

// TRUNCATE [TABLE] [IF EXISTS] [ONLY] name [*], ... [options]
bool Parser::parse_truncate() {
  statement_kind_ = StatementKind::Truncate;
  SQLKIT_TRY(expect(KW_TRUNCATE));
  accept(KW_TABLE);
  accept_if_exists();
  while (true) {
    accept(KW_ONLY);
    SQLKIT_TRY(parse_relation(RelationRole::Truncate));
    accept(TokenKind::Star);
    if (!accept(TokenKind::Comma)) break;
  }
  return parse_loose_tail();
}

}  // namespace sqlkit
