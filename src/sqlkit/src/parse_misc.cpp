// Everyday statements around queries: EXPLAIN, ANALYZE, VACUUM, REINDEX, PREPARE, COPY, SET,
// transactions and block keywords, and the generic tail reader for statements that name no
// handed-over relation (GRANT, COMMENT ON, USE, SHOW, ...).

#include "parser.h"

namespace sqlkit {

// keyword ...: a statement that names no handed-over relation, read loosely after its keyword
bool Parser::parse_loose_statement() {
  advance();  // the leading keyword
  return parse_loose_tail();
}

// PIVOT | UNPIVOT as a statement; read loosely where the dialect has no such statement
bool Parser::parse_pivot_statement() {
  if (!d_.pivot_statements) return parse_loose_statement();
  if (statement_kind_ == StatementKind::Other) statement_kind_ = StatementKind::Query;
  return parse_pivot_query();
}

// PIVOT_WIDER | PIVOT_LONGER: DuckDB's other names of PIVOT and UNPIVOT
bool Parser::parse_pivot_synonym() {
  if (!d_.pivot_statements) return fail("a statement");
  return parse_pivot_statement();
}

// PIVOT | UNPIVOT source [ON items] [USING items] [INTO NAME n VALUE v, ...] [GROUP BY ...]
// [ORDER BY ...] [LIMIT ...]
bool Parser::parse_pivot_query() {
  advance();  // PIVOT | UNPIVOT
  SQLKIT_TRY(parse_table_primary(RelationRole::From));
  if (accept(KW_ON)) SQLKIT_TRY(parse_pivot_items());
  if (accept(KW_USING)) SQLKIT_TRY(parse_pivot_items());
  if (accept(KW_INTO)) {
    SQLKIT_TRY(expect(KW_NAME));
    SQLKIT_TRY(parse_ident());
    SQLKIT_TRY(expect(KW_VALUE));
    do {
      SQLKIT_TRY(parse_ident());
    } while (accept(TokenKind::Comma));
  }
  if (at(KW_GROUP) && peek(1, KW_BY)) SQLKIT_TRY(parse_group_by());
  return parse_query_trailers();
}

// expr [AS alias], ...: the pivoted columns with their IN lists, or the aggregates
bool Parser::parse_pivot_items() {
  do {
    SQLKIT_TRY(parse_expr());
    if (accept(KW_AS)) SQLKIT_TRY(parse_ident_or_keyword());
  } while (accept(TokenKind::Comma));
  return true;
}

// MySQL's statements of replication, plugins, the server and its caches: CHANGE REPLICATION
// SOURCE TO ..., STOP REPLICA, UNINSTALL PLUGIN p, HELP 'topic', BINLOG '...', CLONE ...,
// RESTART, CACHE INDEX t IN c, CHECK TABLE t. Read loosely, like ANALYZE's siblings OPTIMIZE and
// REPAIR.
bool Parser::parse_server_statement() {
  if (!d_.server_statements || (at(KW_CHECK) && !peek(1, KW_TABLE))) return fail("a statement");
  if (at(KW_CHECK)) return parse_table_maintenance();
  if (at(KW_CACHE) && peek(1, KW_INDEX)) {  // CACHE INDEX t [INDEX (i, ...)], ... IN cache
    pos_ += 2;
    do {
      SQLKIT_TRY(parse_relation(RelationRole::Maintenance, "a table name"));
      SQLKIT_TRY(parse_loose_action());
    } while (accept(TokenKind::Comma));
    return true;
  }
  return parse_loose_statement();
}

// LOAD {DATA | XML} [LOW_PRIORITY | CONCURRENT] [LOCAL] INFILE 'file' [REPLACE | IGNORE] INTO
// TABLE t ...: MySQL fills t like INSERT does; the format clauses after it are read loosely.
// Other dialects' LOAD (an extension, a library) is read loosely as a whole.
bool Parser::parse_load() {
  if (peek(1, KW_DATA) && (peek(2, KW_INTO) || peek(2, KW_OVERWRITE))) {
    // BigQuery: LOAD DATA {INTO | OVERWRITE} [TEMP TABLE] t [(columns)] ... FROM FILES (...)
    pos_ += 3;
    if ((at(KW_TEMP) || at(KW_TEMPORARY)) && peek(1, KW_TABLE)) pos_ += 2;
    SQLKIT_TRY(parse_relation(RelationRole::Load));
    return parse_loose_tail();
  }
  if (!d_.load_data_statements || !(peek(1, KW_DATA) || peek(1, KW_XML)))
    return parse_loose_statement();
  statement_kind_ = StatementKind::Insert;
  pos_ += 2;
  while (at(KW_LOW_PRIORITY) || at(KW_CONCURRENT) || at(KW_LOCAL)) advance();
  SQLKIT_TRY(expect(KW_INFILE));
  SQLKIT_TRY(expect(TokenKind::String));
  if (!accept(KW_REPLACE)) accept(KW_IGNORE);
  SQLKIT_TRY(expect(KW_INTO));
  SQLKIT_TRY(expect(KW_TABLE));
  SQLKIT_TRY(parse_relation(RelationRole::InsertTarget));
  return parse_loose_tail();
}

// FORCE CHECKPOINT [database], FORCE INSTALL extension: without waiting, or over what is there
bool Parser::parse_force_checkpoint() {
  advance();  // FORCE
  if (!at(KW_CHECKPOINT) && !at(KW_INSTALL)) return fail("CHECKPOINT or INSTALL");
  return parse_loose_statement();
}

// EXPLAIN [options] statement; DESCRIBE t; DESCRIBE SELECT ...; SUMMARIZE ...
bool Parser::parse_explain() {
  const bool describe = at(KW_DESCRIBE) || at(KW_DESC) || at(KW_SUMMARIZE);
  advance();
  if (describe && d_.describe_object_kinds) {  // DESCRIBE TABLE | VIEW t; other kinds name no table
    if (accept(KW_TABLE) || accept(KW_VIEW)) SQLKIT_TRY(parse_relation(RelationRole::Describe));
    return parse_loose_tail();
  }
  if (describe && (at(KW_EXTENDED) || at(KW_FORMATTED) || at(KW_DETAIL) || at(KW_HISTORY)) &&
      (peek(1, TokenKind::QuotedIdent) || (peek(1, TokenKind::Word) && tok(1).keyword == KW_NONE)))
    advance();  // Spark, Delta: DESCRIBE EXTENDED | FORMATTED | DETAIL | HISTORY t
  if (describe &&
      (at(TokenKind::QuotedIdent) || (at(TokenKind::Word) && tok().keyword == KW_NONE))) {
    // DESCRIBE t [column | 'pattern'], SUMMARIZE t; a keyword here (ANALYZE, EXTENDED, FORMAT)
    // introduces what is explained or described
    const std::uint32_t first = pos_;
    SQLKIT_TRY(parse_object_name("a table name"));
    const std::uint32_t last = pos_ - 1;
    if (at(TokenKind::String) || is_ident(tok())) advance();
    if (at_statement_end()) {
      record_table(first, last, RelationRole::Describe);
      return true;
    }
    pos_ = first;  // DESCRIBE t FROM ..., and the like
  }
  if (at(TokenKind::LParen) && !at_query_start(1)) SQLKIT_TRY(parse_bracketed());
  while (!at_statement_end() && !at_explained_statement()) {
    if (at(TokenKind::LParen) || at(TokenKind::LBracket)) {
      SQLKIT_TRY(parse_bracketed());
      continue;
    }
    if (at(TokenKind::RParen) || at(TokenKind::Error)) return fail("end of statement");
    advance();
  }
  return at_statement_end() || parse_nested_statement();
}

// The statement EXPLAIN explains: a query, DML, or CREATE (... AS query)
bool Parser::at_explained_statement() const {
  return at_query_start(0) || at(KW_INSERT) || at(KW_UPDATE) || at(KW_DELETE) || at(KW_MERGE) ||
         at(KW_CREATE);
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

// VACUUM [FULL | FREEZE | VERBOSE | ANALYZE] [(options)] [table [(columns)], ...]
bool Parser::parse_vacuum() {
  advance();
  while (at(KW_FULL) || at(KW_FREEZE) || at(KW_VERBOSE) || at(KW_ANALYZE) || at(KW_ANALYSE))
    advance();
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
  if (at_statement_end()) return true;
  while (true) {
    SQLKIT_TRY(parse_relation(RelationRole::Maintenance, "a table name"));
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
  const bool table = at(KW_TABLE);
  if (!accept(KW_INDEX) && !accept(KW_TABLE) && !accept(KW_SCHEMA) && !accept(KW_DATABASE) &&
      !accept(KW_SYSTEM))
    return fail("INDEX, TABLE, SCHEMA, DATABASE or SYSTEM");
  accept(KW_CONCURRENTLY);
  if (optional_name && at_statement_end()) return true;
  if (table) return parse_relation(RelationRole::Maintenance);
  return parse_object_name();
}

// PREPARE name [(types)] AS statement; MySQL: PREPARE name FROM 'text'
bool Parser::parse_prepare() {
  advance();
  if (at(KW_TRANSACTION)) return parse_loose_tail();
  SQLKIT_TRY(parse_ident_or_keyword());
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
  if (accept(KW_AS)) return parse_nested_statement();
  if (accept(KW_FROM)) {  // FROM 'text' is constant SQL; FROM @variable is built at run time
    const std::uint32_t text = pos_;
    SQLKIT_TRY(parse_expr());
    return !(toks_[text].kind == TokenKind::String && text + 1 == pos_) || parse_dynamic_sql(text);
  }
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

// COPY {(query) | (DML) | table [(columns)]} {FROM | TO} ... read loosely
bool Parser::parse_copy() {
  advance();
  if (at(TokenKind::LParen) && at_query_start(1)) {
    SQLKIT_TRY(parse_paren_expr_or_query());
  } else if (at(TokenKind::LParen) && (peek(1, KW_INSERT) || peek(1, KW_UPDATE) ||
                                       peek(1, KW_DELETE) || peek(1, KW_MERGE))) {
    advance();
    SQLKIT_TRY(parse_statement_body());
    SQLKIT_TRY(expect(TokenKind::RParen));
  } else if (at(KW_INTO)) {
    return parse_copy_into();
  } else if (is_ident(tok()) && !at(KW_FROM) && !at(KW_BINARY) && !at(KW_FILES)) {
    // not COPY FROM DATABASE a TO b, nor COPY FILES INTO stage
    SQLKIT_TRY(parse_relation(RelationRole::Load, "a table name"));
    if (at(TokenKind::LParen)) SQLKIT_TRY(parse_paren_ident_list());
  }
  return parse_loose_tail();
}

// INTO {t [(columns)] | stage | 'location'} FROM {stage | (query) | t} ...: loading into t, or
// unloading t or a query into files
bool Parser::parse_copy_into() {
  advance();  // INTO
  if (is_ident(tok())) {
    SQLKIT_TRY(parse_relation(RelationRole::Load, "a table name"));
    if (at(TokenKind::LParen)) SQLKIT_TRY(parse_paren_ident_list());
  }
  while (!at_statement_end() && !at(KW_FROM) && !tail_stops_here()) {
    bool skipped = false;
    SQLKIT_TRY(step_bracketed(skipped));
    if (!skipped) advance();
  }
  if (accept(KW_FROM) && is_ident(tok()))
    SQLKIT_TRY(parse_relation(RelationRole::From, "a table name"));
  return parse_loose_tail();
}

// COMMENT [IF EXISTS] ON {TABLE | [MATERIALIZED] VIEW | FOREIGN TABLE} t | COLUMN t.c IS ...:
// other objects (schemas, functions, ...) name no table
bool Parser::parse_comment() {
  const bool label = at(KW_SECURITY);  // SECURITY LABEL [FOR provider] ON ... IS 'label'
  advance();
  accept_if_exists();
  while (label && !at_statement_end() && !at(KW_ON) && !tail_stops_here()) advance();
  if (!accept(KW_ON)) return parse_loose_tail();
  if ((at(KW_MATERIALIZED) || at(KW_FOREIGN)) && (peek(1, KW_VIEW) || peek(1, KW_TABLE))) advance();
  if (accept(KW_TABLE) || accept(KW_VIEW)) {
    SQLKIT_TRY(parse_relation(RelationRole::Comment, "a table name"));
  } else if (accept(KW_COLUMN)) {
    const std::uint32_t first = pos_;
    SQLKIT_TRY(parse_object_name("a column name"));
    if (pos_ - first >= 3 && toks_[pos_ - 2].kind == TokenKind::Dot)  // the table's parts
      record_table(first, pos_ - 3, RelationRole::Comment);
  }
  return parse_loose_tail();
}

// CLUSTER [VERBOSE] [(options)] [t [USING index] | index ON t]
bool Parser::parse_cluster() {
  advance();
  accept(KW_VERBOSE);
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
  if (at_statement_end() || !is_ident(tok())) return parse_loose_tail();
  const std::uint32_t first = pos_;
  SQLKIT_TRY(parse_object_name("a table name"));
  if (accept(KW_ON)) return parse_relation(RelationRole::Maintenance, "a table name");
  record_table(first, pos_ - 1, RelationRole::Maintenance);
  return parse_loose_tail();
}

// LOCK [TABLE | TABLES] [ONLY] t [*] [[AS] alias] [READ | WRITE ...], ... [IN mode MODE]
// [NOWAIT]; LOCK INSTANCE FOR BACKUP locks no table
bool Parser::parse_lock() {
  advance();
  if (!accept(KW_TABLE) && !accept(KW_TABLES) &&
      (!is_ident(tok()) || !(peek(1, TokenKind::Dot) || peek(1, TokenKind::Comma) ||
                             peek(1, KW_IN) || peek(1, KW_NOWAIT) || peek(1, TokenKind::Star) ||
                             peek(1, TokenKind::Semicolon) || peek(1, TokenKind::Eof))))
    return parse_loose_tail();
  do {
    accept(KW_ONLY);
    SQLKIT_TRY(parse_relation(RelationRole::Lock, "a table name"));
    SQLKIT_TRY(parse_loose_action());
  } while (accept(TokenKind::Comma));
  return true;
}

// REFRESH MATERIALIZED VIEW [CONCURRENTLY] v [WITH [NO] DATA] | REFRESH TABLE t; other REFRESH
// statements name files, functions or caches
bool Parser::parse_refresh() {
  advance();
  if (at(KW_MATERIALIZED) && peek(1, KW_VIEW)) {
    pos_ += 2;
    accept(KW_CONCURRENTLY);
  } else if (!accept(KW_TABLE)) {
    return parse_loose_tail();
  }
  SQLKIT_TRY(parse_relation(RelationRole::Maintenance, "a view name"));
  return parse_loose_tail();
}

// {CHECK | CHECKSUM | OPTIMIZE | REPAIR} [NO_WRITE_TO_BINLOG | LOCAL] TABLE t, ... [options]
bool Parser::parse_table_maintenance() {
  advance();
  if (!accept(KW_NO_WRITE_TO_BINLOG)) accept(KW_LOCAL);
  if (!accept(KW_TABLE)) return parse_loose_tail();
  do {
    SQLKIT_TRY(parse_relation(RelationRole::Maintenance, "a table name"));
  } while (accept(TokenKind::Comma));
  return parse_loose_tail();
}

// RENAME TABLE a TO b, ...: each renamed table is altered; the new names are no tables yet.
// Other RENAME statements (USER, OBJECT) are read loosely.
bool Parser::parse_rename() {
  advance();
  if (accept(KW_OBJECT)) {  // Azure Synapse: RENAME OBJECT [::] t TO new
    accept(TokenKind::DoubleColon);
    SQLKIT_TRY(parse_relation(RelationRole::AlterTable, "a table name"));
    return parse_loose_tail();
  }
  if (!accept(KW_TABLE) && !accept(KW_TABLES)) return parse_loose_tail();
  do {
    SQLKIT_TRY(parse_relation(RelationRole::AlterTable, "a table name"));
    SQLKIT_TRY(expect(KW_TO));
    SQLKIT_TRY(parse_object_name("a table name"));
  } while (accept(TokenKind::Comma));
  return parse_loose_tail();  // ClickHouse: ON CLUSTER c
}

// HANDLER t OPEN [[AS] alias] | HANDLER {t | alias} {READ ... | CLOSE}: only OPEN surely names
// the table, READ and CLOSE may name the handler's alias
bool Parser::parse_handler() {
  advance();
  const std::uint32_t first = pos_;
  SQLKIT_TRY(parse_object_name("a table name"));
  if (at(KW_OPEN)) record_table(first, pos_ - 1, RelationRole::Lock);
  return parse_loose_tail();
}

// GRANT | REVOKE privileges ON [TABLE | VIEW] t, ... {TO | FROM} ...; the privileges may hold
// column lists, and ON SCHEMA s, ON FUNCTION f, ON ALL TABLES IN ..., ON *.* name no table
bool Parser::parse_grant() {
  advance();
  if ((at(KW_EXECUTE) || at(KW_EXEC)) && peek(1, KW_ON)) return parse_loose_tail();  // a routine
  while (!at_statement_end() && !tail_stops_here() && !at(KW_ON)) {
    bool skipped = false;
    SQLKIT_TRY(step_bracketed(skipped));
    if (!skipped) advance();
  }
  if (!accept(KW_ON)) return parse_loose_tail();
  if (at(KW_OBJECT) && peek(1, TokenKind::DoubleColon)) {  // SQL Server: ON OBJECT::t
    pos_ += 2;
    SQLKIT_TRY(parse_relation(RelationRole::Grant, "a table name"));
    return parse_loose_tail();
  }
  const bool kind = accept(KW_TABLE) || accept(KW_VIEW);
  if (!at_grant_table_list() || at(KW_ACCOUNT) ||
      (!kind && !(peek(1, TokenKind::Dot) || peek(1, TokenKind::Comma) || peek(1, KW_TO) ||
                  peek(1, KW_FROM))))
    return parse_loose_tail();
  do {
    SQLKIT_TRY(parse_relation(RelationRole::Grant, "a table name"));
  } while (accept(TokenKind::Comma));
  return parse_loose_tail();
}

// Whether names follow up to TO / FROM, without MySQL's db.* wildcards or T-SQL's OBJECT::t
bool Parser::at_grant_table_list() const {
  if (!is_ident(tok())) return false;
  for (std::uint32_t i = 0;; ++i) {
    const Token& t = tok(i);
    if (t.kind == TokenKind::Word && (t.keyword == KW_TO || t.keyword == KW_FROM)) return true;
    if (t.kind != TokenKind::Word && t.kind != TokenKind::QuotedIdent && t.kind != TokenKind::Dot &&
        t.kind != TokenKind::Comma)
      return false;
  }
  return false;
}

// SET name {= | TO} value, ...: no relations
bool Parser::parse_set() {
  return parse_loose_statement();
}

// VALUES (...), ...: a query on its own
bool Parser::parse_values_statement() {
  return parse_query();
}

// TABLE name, where the dialect has it as a query
bool Parser::parse_table_statement() {
  if (!at_query_start(0)) return fail("a statement");
  return parse_query();
}

// FROM t SELECT ...: DuckDB's query that names its source first
bool Parser::parse_from_first() {
  if (!d_.from_first && !d_.pipe_queries) return fail("a statement");
  return parse_query();
}

// The heads of scripting blocks, read as statements of their own that need no terminator: the
// statements inside follow, and the block's END is a statement too.

// The statement just read opens a block: the statements inside follow without a terminator.
bool Parser::open_block() {
  no_terminator_ = true;
  return true;
}

// BEGIN [TRANSACTION | WORK | ...] starts a transaction; BEGIN [TRY | CATCH | [NOT] ATOMIC] opens
// a block
bool Parser::parse_begin_head() {
  advance();
  if (at_statement_end() || at_transaction_mode()) return parse_loose_tail();
  if (!accept(KW_TRY) && !accept(KW_CATCH) && !accept(KW_ATOMIC) && at(KW_NOT) &&
      peek(1, KW_ATOMIC))
    pos_ += 2;
  return open_block();
}

// The words after BEGIN that make it a transaction: TRAN[SACTION], WORK, DISTRIBUTED, ISOLATION
// LEVEL, READ ONLY / WRITE, NAME (Snowflake), DEFERRED / IMMEDIATE / EXCLUSIVE (SQLite)
bool Parser::at_transaction_mode() const {
  if (!at(TokenKind::Word)) return false;
  switch (tok().keyword) {
    case KW_TRAN:
    case KW_TRANSACTION:
    case KW_WORK:
    case KW_DISTRIBUTED:
    case KW_ISOLATION:
    case KW_READ:
    case KW_DEFERRED:
    case KW_NAME:
    case KW_IMMEDIATE:
    case KW_EXCLUSIVE:
      return true;
    default:
      return false;
  }
}

// EXCEPTION WHEN ... THEN: the handlers of a PL block
bool Parser::parse_exception_head() {
  advance();
  while (!at_statement_end() && !at(KW_THEN)) advance();
  SQLKIT_TRY(expect(KW_THEN));
  return open_block();
}

// ELSE | LOOP | REPEAT: the statements that follow belong to it
bool Parser::parse_block_head() {
  advance();
  return open_block();
}

// IF / ELSEIF / WHILE / WHEN cond [THEN | DO | LOOP]
bool Parser::parse_condition_head() {
  advance();
  SQLKIT_TRY(parse_expr());
  if (!accept(KW_THEN) && !accept(KW_DO)) accept(KW_LOOP);
  return open_block();
}

// CASE [expr] opening a CASE statement; its WHEN branches are condition heads.
bool Parser::parse_case_head() {
  advance();
  if (!at(KW_WHEN)) SQLKIT_TRY(parse_expr());
  return open_block();
}

// FOR x IN (query) DO; FOR i IN [REVERSE] 1 TO 10 DO; LOOP for DO in Snowflake Scripting
bool Parser::parse_for_head() {
  advance();
  SQLKIT_TRY(parse_ident("a loop variable"));
  SQLKIT_TRY(expect(KW_IN));
  accept(KW_REVERSE);
  SQLKIT_TRY(parse_expr());
  if (accept(KW_TO)) SQLKIT_TRY(parse_expr());
  if (!(d_.scripting_assignments && accept(KW_LOOP))) SQLKIT_TRY(expect(KW_DO));
  return open_block();
}

// UNTIL cond END REPEAT closes a REPEAT loop.
bool Parser::parse_until_end() {
  advance();
  SQLKIT_TRY(parse_expr());
  SQLKIT_TRY(expect(KW_END));
  // END REPEAT [label]: the label repeats the one before REPEAT
  if (accept(KW_REPEAT) && is_ident(tok()) && !starts_statement(0)) advance();
  return true;
}

}  // namespace sqlkit
