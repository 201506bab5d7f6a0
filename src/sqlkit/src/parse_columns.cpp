// The inside of a table: column definitions, table constraints and indexes, and the actions of
// ALTER TABLE that carry them. A REFERENCES target is read as a name; it hands over no relation.

#include "parser.h"

namespace sqlkit {
namespace {

// Words that open an ALTER TABLE action rather than another element of the ADD before it.
bool is_action_word(Kw k) {
  switch (k) {
    case KW_ADD:
    case KW_ALTER:
    case KW_DROP:
    case KW_RENAME:
    case KW_MODIFY:
    case KW_CHANGE:
    case KW_WITH:
    case KW_SET:
    case KW_RESET:
    case KW_UNSET:
    case KW_OWNER:
    case KW_ENABLE:
    case KW_DISABLE:
    case KW_CLUSTER:
    case KW_VALIDATE:
    case KW_ATTACH:
    case KW_DETACH:
    case KW_INHERIT:
    case KW_NO:
    case KW_NOCHECK:
    case KW_CHECK:
    case KW_ORDER:
    case KW_ALGORITHM:
    case KW_LOCK:
    case KW_FORCE:
      return true;
    default:
      return false;
  }
}

}  // namespace

// A table constraint or index, LIKE t, a period, or a column definition
bool Parser::parse_table_element() {
  SQLKIT_DEPTH();
  if (at_table_constraint()) return parse_table_constraint();
  if (at_index_element()) return parse_index_element();
  if (d_.like_table_elements && at(KW_LIKE)) return parse_like_element();
  if ((d_.server_column_properties || d_.system_versioned_columns) && at(KW_PERIOD) &&
      peek(1, KW_FOR)) {
    pos_ += 2;  // PERIOD FOR SYSTEM_TIME (start, end)
    SQLKIT_TRY(expect(KW_SYSTEM_TIME));
    return parse_paren_ident_list();
  }
  return parse_column_definition();
}

// [(column [WITH OPTIONS] [attribute ...] | constraint, ...)] of a partition or a typed table: the
// columns come from the parent or the type, the list adds constraints and defaults
bool Parser::parse_typed_table_elements() {
  if (!accept(TokenKind::LParen)) return true;
  while (true) {
    if (at_table_constraint()) {
      SQLKIT_TRY(parse_table_constraint());
    } else {
      SQLKIT_TRY(parse_ident("a column name"));
      if (at(KW_WITH) && peek(1, KW_OPTIONS)) pos_ += 2;
      while (!at_element_end()) SQLKIT_TRY(parse_column_attribute());
    }
    if (!accept(TokenKind::Comma)) break;
  }
  return expect(TokenKind::RParen);
}

// CONSTRAINT, PRIMARY KEY, UNIQUE, FOREIGN KEY, CHECK, EXCLUDE. Where the dialect does not
// reserve the word (BigQuery's check, Snowflake's primary), it may name a column: then only what
// must follow it makes it a constraint.
bool Parser::at_table_constraint() const {
  if (!at(TokenKind::Word)) return false;
  const bool reserved = is_reserved(tok().keyword, d_);
  switch (tok().keyword) {
    case KW_CONSTRAINT:
      return reserved || ((peek(1, TokenKind::Word) || peek(1, TokenKind::QuotedIdent)) &&
                          peek(2, TokenKind::Word) && !peek(2, TokenKind::Comma));
    case KW_PRIMARY:
    case KW_FOREIGN:
      return reserved || peek(1, KW_KEY);
    case KW_UNIQUE:
    case KW_CHECK:
      return reserved || peek(1, TokenKind::LParen) || peek(1, KW_KEY) || peek(1, KW_INDEX);
    case KW_EXCLUDE:
      return d_.exclusion_constraints && (peek(1, KW_USING) || peek(1, TokenKind::LParen));
    default:
      return false;
  }
}

// INDEX | KEY [name] (...), FULLTEXT | SPATIAL [INDEX | KEY] ...: an index among the columns
bool Parser::at_index_element() const {
  if (!d_.table_index_elements || !at(TokenKind::Word)) return false;
  switch (tok().keyword) {
    case KW_FULLTEXT:
    case KW_SPATIAL:
      return is_reserved(tok().keyword, d_) || peek(1, KW_INDEX) || peek(1, KW_KEY) ||
             peek(1, TokenKind::LParen) || peek(2, TokenKind::LParen);
    case KW_INDEX:
    case KW_KEY:
      return peek(1, TokenKind::LParen) || peek(1, TokenKind::Word) ||
             peek(1, TokenKind::QuotedIdent);
    default:
      return false;
  }
}

// ',' or ')' after an element of a table, or the end of an ALTER TABLE action. Asked before
// every attribute: a word, the usual case, ends an element only where a statement may start
// without ';'.
inline bool Parser::at_element_end() const {
  switch (kind()) {
    case TokenKind::Comma:
    case TokenKind::RParen:
      return true;
    case TokenKind::Word:
      return (d_.optional_semicolons || in_schema_elements_) && tail_stops_here();
    default:
      return at_statement_end();
  }
}

// LIKE t [INCLUDING | EXCLUDING what ...]
bool Parser::parse_like_element() {
  advance();
  SQLKIT_TRY(parse_relation(RelationRole::TableSource, "a table name"));
  while (accept(KW_INCLUDING) || accept(KW_EXCLUDING)) SQLKIT_TRY(parse_ident_or_keyword());
  return true;
}

// name {type | AS expr} [attribute ...]; the type may be missing before ',' or ')' (column names
// of CREATE TABLE ... AS query)
bool Parser::parse_column_definition() {
  // Reserved words name columns too where the database allows it (Snowflake: "default"); the
  // words that open a constraint were taken before.
  if (!at(TokenKind::Word) && !at(TokenKind::QuotedIdent)) return fail("a column definition");
  advance();
  if (at(KW_AS) &&
      (d_.computed_columns || (d_.generated_as_columns && peek(1, TokenKind::LParen)))) {
    advance();  // b AS a * 2: a computed column, its type the expression's
    SQLKIT_TRY(parse_expr());
    if (!accept(KW_STORED)) accept(KW_VIRTUAL);
  } else if (at(TokenKind::Comma) || at(TokenKind::RParen)) {
    // Only the columns of CREATE TABLE t (a, b) AS query go without a type.
    if (statement_kind_ != StatementKind::CreateTable && !d_.loose_column_attributes)
      return fail("a data type");
    if (untyped_column_ == 0) untyped_column_ = pos_ + 1;
  } else if (!(d_.generated_as_columns && at(KW_GENERATED)) &&
             !(d_.loose_column_attributes && !at(TokenKind::Word) && !at(TokenKind::QuotedIdent))) {
    SQLKIT_TRY(parse_type());
  }
  while (!at_element_end()) SQLKIT_TRY(parse_column_attribute());
  return true;
}

// One attribute or constraint of a column
bool Parser::parse_column_attribute() {
  if (accept(KW_CONSTRAINT)) SQLKIT_TRY(parse_ident("a constraint name"));
  switch (at(TokenKind::Word) ? tok().keyword : KW_NONE) {
    case KW_NULL:
      advance();
      return true;
    case KW_NOT:
      if (!peek(1, KW_NULL)) break;
      pos_ += 2;
      if (d_.table_inheritance && at(KW_NO) && peek(1, KW_INHERIT)) pos_ += 2;
      return true;
    case KW_DEFAULT:
      return parse_default_value();
    case KW_CHECK:
      return parse_check_constraint();
    case KW_PRIMARY:
      advance();
      SQLKIT_TRY(expect(KW_KEY));
      if (!accept(KW_ASC)) accept(KW_DESC);
      return parse_column_key_list();
    case KW_UNIQUE:
      advance();
      accept(KW_KEY);
      if (accept(KW_NULLS)) {  // PostgreSQL: NULLS [NOT] DISTINCT
        accept(KW_NOT);
        SQLKIT_TRY(expect(KW_DISTINCT));
      }
      return parse_column_key_list();
    case KW_FOREIGN:  // SQL Server, Snowflake: FOREIGN KEY REFERENCES t (c)
      if (!d_.server_column_properties && !d_.constraint_properties) break;
      advance();
      SQLKIT_TRY(expect(KW_KEY));
      return parse_references();
    case KW_REFERENCES:
      return parse_references();
    case KW_GENERATED:
      return parse_generated_column();
    case KW_COLLATE:
      advance();
      if (at(TokenKind::Eq) && peek(1, TokenKind::String)) advance();
      if (accept(TokenKind::String)) return true;  // Snowflake, BigQuery: COLLATE 'en-ci'
      return parse_object_name("a collation");
    default:
      break;
  }
  return parse_dialect_column_attribute();
}

// SQL Server: PRIMARY KEY | UNIQUE [CLUSTERED | NONCLUSTERED] (cols) on a column, naming the
// columns of the key
bool Parser::parse_column_key_list() {
  if (!d_.server_column_properties) return true;
  if (!accept(KW_CLUSTERED)) accept(KW_NONCLUSTERED);
  return !at(TokenKind::LParen) || parse_key_columns(false);
}

// DEFAULT expr [WITH VALUES]
bool Parser::parse_default_value() {
  advance();
  if (d_.loose_column_attributes && at_element_end()) return true;  // Teradata: WITH DEFAULT
  // NOT NULL, IS and AND after the value are the column's, not the expression's
  SQLKIT_TRY(parse_expr(Prec::Compare));
  if (d_.server_column_properties && at(KW_WITH) && peek(1, KW_VALUES)) pos_ += 2;
  return true;
}

// The attributes one dialect or family adds, then the properties of a constraint
bool Parser::parse_dialect_column_attribute() {
  const Kw k = at(TokenKind::Word) ? tok().keyword : KW_NONE;
  switch (k) {
    case KW_AS:  // [type] AS (expr) [VIRTUAL | STORED]
      if (!d_.generated_as_columns ||
          (!peek(1, TokenKind::LParen) && !d_.bare_generated_expressions))
        break;
      advance();
      if (d_.bare_generated_expressions) {
        SQLKIT_TRY(parse_expr());
      } else {
        SQLKIT_TRY(parse_paren_expr_or_query());
      }
      if (!accept(KW_STORED)) accept(KW_VIRTUAL);
      return true;
    case KW_IDENTITY:
    case KW_AUTOINCREMENT:
    case KW_AUTO_INCREMENT:
      if (k == KW_AUTO_INCREMENT ? !d_.auto_increment_columns : !d_.identity_columns) break;
      advance();
      return parse_identity_options();
    case KW_COMMENT:
      if (!d_.column_comments) break;
      advance();
      return expect(TokenKind::String);
    case KW_OPTIONS:
      if (!d_.column_options) break;
      advance();
      return parse_parenthesized();
    case KW_WITH:
    case KW_MASKING:
    case KW_PROJECTION:
    case KW_TAG:
      if (!d_.column_policies) break;
      return parse_column_policy();
    case KW_COMPRESSION:
    case KW_STORAGE:
      if (!d_.column_compression) break;
      advance();
      return parse_ident_or_keyword();
    default:
      break;
  }
  bool done = false;
  if (d_.column_storage_attributes) SQLKIT_TRY(parse_storage_attribute(done));
  if (!done && d_.server_column_properties) SQLKIT_TRY(parse_server_column_attribute(done));
  return done || parse_constraint_property("a column attribute");
}

// MySQL's column attributes: ON UPDATE, COLUMN_FORMAT, STORAGE, SRID, ENGINE_ATTRIBUTE, BINARY,
// KEY, CHARACTER SET, SERIAL DEFAULT VALUE, and FIRST | AFTER c in ALTER TABLE; `done` when one
// was read
bool Parser::parse_storage_attribute(bool& done) {
  const Kw k = at(TokenKind::Word) ? tok().keyword : KW_NONE;
  done = true;
  switch (k) {
    case KW_ON:  // ON UPDATE CURRENT_TIMESTAMP[(n)]
      advance();
      SQLKIT_TRY(expect(KW_UPDATE));
      return parse_expr(Prec::Compare);
    case KW_COLUMN_FORMAT:
    case KW_STORAGE:
    case KW_SRID:
      advance();
      return accept(TokenKind::Number) || parse_ident_or_keyword();
    case KW_ENGINE_ATTRIBUTE:
    case KW_SECONDARY_ENGINE_ATTRIBUTE:
      advance();
      accept(TokenKind::Eq);
      return expect(TokenKind::String);
    case KW_BINARY:
    case KW_KEY:  // KEY alone: the primary key
      advance();
      return true;
    case KW_CHARACTER:
    case KW_CHARSET:
      if (k == KW_CHARACTER && !peek(1, KW_SET)) break;
      pos_ += k == KW_CHARSET ? 1 : 2;
      return accept(TokenKind::String) || parse_ident_or_keyword();
    case KW_SERIAL:  // SERIAL DEFAULT VALUE: NOT NULL AUTO_INCREMENT UNIQUE
      advance();
      SQLKIT_TRY(expect(KW_DEFAULT));
      return expect(KW_VALUE);
    case KW_FIRST:  // ALTER TABLE ... ADD | MODIFY c type FIRST | AFTER d
      if (statement_kind_ != StatementKind::Alter) break;
      advance();
      return true;
    case KW_AFTER:
      if (statement_kind_ != StatementKind::Alter) break;
      advance();
      return parse_ident("a column name");
    default:
      break;
  }
  done = false;
  return true;
}

// SQL Server's column properties: ROWGUIDCOL, SPARSE, FILESTREAM, HIDDEN, PERSISTED, MASKED |
// ENCRYPTED WITH (...), INDEX ix; `done` when one was read
bool Parser::parse_server_column_attribute(bool& done) {
  const Kw k = at(TokenKind::Word) ? tok().keyword : KW_NONE;
  done = true;
  switch (k) {
    case KW_ROWGUIDCOL:
    case KW_SPARSE:
    case KW_FILESTREAM:
    case KW_HIDDEN:
    case KW_PERSISTED:
      advance();
      return true;
    case KW_MASKED:
    case KW_ENCRYPTED:
      advance();
      SQLKIT_TRY(expect(KW_WITH));
      return parse_parenthesized();
    case KW_INDEX:  // an index on this column alone
      advance();
      SQLKIT_TRY(parse_ident("an index name"));
      if (!accept(KW_CLUSTERED)) accept(KW_NONCLUSTERED);
      return true;
    default:
      break;
  }
  done = false;
  return true;
}

// GENERATED {ALWAYS | BY DEFAULT} [ON NULL] AS {(expr) [STORED | VIRTUAL] | IDENTITY [(options)]
// | ROW {START | END} [HIDDEN]}
bool Parser::parse_generated_column() {
  advance();
  if (accept(KW_BY)) {
    SQLKIT_TRY(expect(KW_DEFAULT));
    if (d_.loose_column_attributes && at(KW_ON) && peek(1, KW_NULL)) pos_ += 2;  // Oracle
  } else {
    SQLKIT_TRY(expect(KW_ALWAYS));
  }
  SQLKIT_TRY(expect(KW_AS));
  if (accept(KW_IDENTITY)) return parse_identity_options();
  if ((d_.server_column_properties || d_.system_versioned_columns) &&
      (accept(KW_ROW) || (d_.server_column_properties && is_ident(tok()) &&
                          (peek(1, KW_START) || peek(1, KW_END))))) {
    if (!keyword_at(pos_ - 1, KW_ROW)) advance();  // ledger tables: TRANSACTION_ID, SEQUENCE_NUMBER
    if (!accept(KW_START)) SQLKIT_TRY(expect(KW_END));
    accept(KW_HIDDEN);
    return true;
  }
  if (!keyword_at(pos_ - 2, KW_ALWAYS)) return fail("IDENTITY");
  if (!at(TokenKind::LParen)) return fail("(");
  SQLKIT_TRY(parse_paren_expr_or_query());
  if (!accept(KW_STORED)) accept(KW_VIRTUAL);
  return true;
}

// [(start, step) | (sequence options) | START [WITH] n INCREMENT [BY] n] [ORDER | NOORDER]
bool Parser::parse_identity_options() {
  if (at(TokenKind::LParen)) {
    SQLKIT_TRY(parse_parenthesized());
  } else if (d_.identity_columns) {
    if (accept(KW_START)) {
      accept(KW_WITH);
      accept(TokenKind::Eq);
      SQLKIT_TRY(parse_expr(Prec::Add));
    }
    if (accept(KW_INCREMENT)) {
      accept(KW_BY);
      accept(TokenKind::Eq);
      SQLKIT_TRY(parse_expr(Prec::Add));
    }
  }
  if (d_.identity_columns && !accept(KW_NOORDER)) accept(KW_ORDER);
  return true;
}

// [WITH] MASKING POLICY p [USING (cols)] | [WITH] PROJECTION POLICY p | [WITH] TAG (name = 'v',
// ...)
bool Parser::parse_column_policy() {
  accept(KW_WITH);
  if (accept(KW_TAG)) return parse_parenthesized();
  if (!accept(KW_MASKING)) SQLKIT_TRY(expect(KW_PROJECTION));
  const bool masking = keyword_at(pos_ - 1, KW_MASKING);
  SQLKIT_TRY(expect(KW_POLICY));
  SQLKIT_TRY(parse_object_name("a policy name"));
  if (masking && accept(KW_USING)) return parse_paren_ident_list();
  return true;
}

// CONNECTION (node TO node, ...) [ON DELETE NO ACTION | CASCADE]: the node tables an edge joins
bool Parser::parse_edge_connections() {
  advance();
  SQLKIT_TRY(expect(TokenKind::LParen));
  do {
    SQLKIT_TRY(parse_relation(RelationRole::References, "a node table"));
    SQLKIT_TRY(expect(KW_TO));
    SQLKIT_TRY(parse_relation(RelationRole::References, "a node table"));
  } while (accept(TokenKind::Comma));
  return expect(TokenKind::RParen);
}

// [CONSTRAINT name] PRIMARY KEY | UNIQUE | FOREIGN KEY | CHECK | EXCLUDE ... [properties]
bool Parser::parse_table_constraint() {
  if (accept(KW_CONSTRAINT) && !at_table_constraint() && !at(KW_DEFAULT))
    SQLKIT_TRY(parse_ident("a constraint name"));
  switch (at(TokenKind::Word) ? tok().keyword : KW_NONE) {
    case KW_PRIMARY:
    case KW_UNIQUE:
      SQLKIT_TRY(parse_key_constraint());
      break;
    case KW_FOREIGN:
      SQLKIT_TRY(parse_foreign_key());
      break;
    case KW_CHECK:
      SQLKIT_TRY(parse_check_constraint());
      break;
    case KW_EXCLUDE:
      if (!d_.exclusion_constraints) return fail("a constraint");
      SQLKIT_TRY(parse_exclusion_constraint());
      break;
    case KW_DEFAULT:  // SQL Server: ADD [CONSTRAINT d] DEFAULT value FOR column
      if (!d_.server_column_properties) return fail("a constraint");
      advance();
      SQLKIT_TRY(parse_expr(Prec::Compare));
      SQLKIT_TRY(expect(KW_FOR));
      SQLKIT_TRY(parse_ident("a column name"));
      break;
    case KW_CONNECTION:  // SQL Server edge tables: CONNECTION (from TO to, ...)
      if (!d_.graph_tables) return fail("a constraint");
      SQLKIT_TRY(parse_edge_connections());
      break;
    default:
      return fail("a constraint");
  }
  while (!at_element_end()) SQLKIT_TRY(parse_constraint_property("',' or ')'"));
  return true;
}

// PRIMARY KEY | UNIQUE [KEY | INDEX] [NULLS [NOT] DISTINCT] [CLUSTERED | NONCLUSTERED] [name]
// [USING method] (key, ...) | USING INDEX name
bool Parser::parse_key_constraint() {
  if (accept(KW_PRIMARY)) {
    SQLKIT_TRY(expect(KW_KEY));
  } else {
    advance();  // UNIQUE
    if (!accept(KW_KEY)) accept(KW_INDEX);
    if (accept(KW_NULLS)) {
      accept(KW_NOT);
      SQLKIT_TRY(expect(KW_DISTINCT));
    }
  }
  if (d_.server_column_properties && (accept(KW_CLUSTERED) || accept(KW_NONCLUSTERED)))
    accept(KW_HASH);
  if (at(KW_USING) && peek(1, KW_INDEX) && !peek(2, KW_TABLESPACE)) {
    pos_ += 2;  // PostgreSQL, in ALTER TABLE: a unique index made a constraint
    return parse_ident("an index name");
  }
  if (d_.table_index_elements && is_ident(tok()) && !at(KW_USING)) advance();  // the index name
  if (d_.table_index_elements && accept(KW_USING)) SQLKIT_TRY(parse_ident_or_keyword());
  return parse_key_columns(false);
}

// FOREIGN KEY [name] (cols) REFERENCES ...
bool Parser::parse_foreign_key() {
  advance();
  SQLKIT_TRY(expect(KW_KEY));
  if (d_.table_index_elements && is_ident(tok())) advance();  // MySQL names the index
  SQLKIT_TRY(parse_paren_ident_list());
  return parse_references();
}

// CHECK (condition) [NO INHERIT] | SQL Server: CHECK NOT FOR REPLICATION (condition)
bool Parser::parse_check_constraint() {
  advance();
  if (d_.server_column_properties && at(KW_NOT) && peek(1, KW_FOR)) {
    pos_ += 2;
    SQLKIT_TRY(expect(KW_REPLICATION));
  }
  SQLKIT_TRY(expect(TokenKind::LParen));
  SQLKIT_TRY(parse_expr());
  SQLKIT_TRY(expect(TokenKind::RParen));
  if (d_.table_inheritance && at(KW_NO) && peek(1, KW_INHERIT)) pos_ += 2;
  return true;
}

// EXCLUDE [USING method] (element WITH operator, ...) [WHERE (predicate)]
bool Parser::parse_exclusion_constraint() {
  advance();
  if (accept(KW_USING)) SQLKIT_TRY(parse_ident_or_keyword());
  SQLKIT_TRY(parse_key_columns(true));
  bool done = false;
  while (!done) SQLKIT_TRY(parse_index_parameter(done));
  if (!accept(KW_WHERE)) return true;
  SQLKIT_TRY(expect(TokenKind::LParen));
  SQLKIT_TRY(parse_expr());
  return expect(TokenKind::RParen);
}

// [FULLTEXT | SPATIAL] INDEX | KEY [name] [CLUSTERED | NONCLUSTERED [HASH] | COLUMNSTORE]
// [USING method] [(key, ...)] [options]
bool Parser::parse_index_element() {
  if (accept(KW_FULLTEXT) || accept(KW_SPATIAL)) {
    if (!accept(KW_INDEX)) accept(KW_KEY);
  } else {
    advance();
  }
  if (is_ident(tok()) && !at(KW_USING)) advance();
  accept(KW_UNIQUE);
  if (accept(KW_CLUSTERED) || accept(KW_NONCLUSTERED)) accept(KW_HASH);
  const bool columnstore = accept(KW_COLUMNSTORE);  // a clustered one holds every column
  if (accept(KW_USING)) SQLKIT_TRY(parse_ident_or_keyword());
  if (!columnstore || at(TokenKind::LParen)) SQLKIT_TRY(parse_key_columns(false));
  while (!at_element_end()) SQLKIT_TRY(parse_constraint_property("',' or ')'"));
  return true;
}

// (key [ASC | DESC] [NULLS FIRST | LAST], ...), a key an expression (MySQL: c(10), (expr));
// exclusion constraints: (element [opclass] WITH operator, ...)
bool Parser::parse_key_columns(bool exclusion) {
  SQLKIT_TRY(expect(TokenKind::LParen));
  while (true) {
    SQLKIT_TRY(parse_expr());
    if (exclusion && is_ident(tok()) && !at(KW_WITH)) advance();  // operator class
    if (!accept(KW_ASC)) accept(KW_DESC);
    if (accept(KW_NULLS) && !accept(KW_FIRST)) SQLKIT_TRY(expect(KW_LAST));
    if (d_.temporal_keys && at(KW_WITHOUT) && peek(1, KW_OVERLAPS)) pos_ += 2;
    if (exclusion) {
      SQLKIT_TRY(expect(KW_WITH));
      if (at(KW_OPERATOR) && peek(1, TokenKind::LParen)) {
        advance();
        SQLKIT_TRY(parse_parenthesized());
      } else if (at(TokenKind::Comma) || at(TokenKind::RParen) || at(TokenKind::Word)) {
        return fail("an operator");
      } else {
        advance();
      }
    }
    if (!accept(TokenKind::Comma)) break;
  }
  return expect(TokenKind::RParen);
}

// REFERENCES t [(cols)] [MATCH FULL | PARTIAL | SIMPLE] [ON DELETE | UPDATE action ...]
bool Parser::parse_references() {
  SQLKIT_TRY(expect(KW_REFERENCES));
  SQLKIT_TRY(parse_relation(RelationRole::References, "a table name"));
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_paren_ident_list());
  if (accept(KW_MATCH) && !accept(KW_FULL) && !accept(KW_PARTIAL) && !accept(KW_SIMPLE))
    return fail("FULL, PARTIAL or SIMPLE");
  while (at(KW_ON) && (peek(1, KW_DELETE) || peek(1, KW_UPDATE))) {
    pos_ += 2;
    SQLKIT_TRY(parse_referential_action());
  }
  return true;
}

// CASCADE | RESTRICT | NO ACTION | SET NULL [(cols)] | SET DEFAULT [(cols)]
bool Parser::parse_referential_action() {
  if (accept(KW_CASCADE) || accept(KW_RESTRICT)) return true;
  if (accept(KW_NO)) return expect(KW_ACTION);
  if (!accept(KW_SET)) return fail("CASCADE, RESTRICT, NO ACTION, SET NULL or SET DEFAULT");
  if (!accept(KW_NULL)) SQLKIT_TRY(expect(KW_DEFAULT));
  return !at(TokenKind::LParen) || parse_paren_ident_list();
}

// SQL Server: NOT FOR REPLICATION | WITH FILLFACTOR = n | WITH VALUES; `read` when one was there
bool Parser::parse_server_constraint_property(bool& read) {
  read = true;
  if (at(KW_NOT) && peek(1, KW_FOR) && peek(2, KW_REPLICATION)) {
    pos_ += 3;
    return true;
  }
  if (at(KW_WITH) && peek(1, KW_FILLFACTOR)) {
    pos_ += 2;  // the old form of WITH (FILLFACTOR = n)
    SQLKIT_TRY(expect(TokenKind::Eq));
    return expect(TokenKind::Number);
  }
  if (at(KW_WITH) && peek(1, KW_VALUES)) {
    pos_ += 2;  // ADD ... DEFAULT v WITH VALUES: existing rows take the default too
    return true;
  }
  read = false;
  return true;
}

// What may follow a constraint: deferral, enforcement, replication, index placement and options
bool Parser::parse_constraint_property(const char* expected) {
  bool done = false;
  SQLKIT_TRY(parse_index_parameter(done));
  if (!done) return true;
  const Kw k = at(TokenKind::Word) ? tok().keyword : KW_NONE;
  if (k == KW_DEFERRABLE) {
    advance();
    return true;
  }
  if (k == KW_INITIALLY) {
    advance();
    if (accept(KW_DEFERRED) || accept(KW_IMMEDIATE)) return true;
    return fail("DEFERRED or IMMEDIATE");
  }
  if (k == KW_NOT && peek(1, KW_DEFERRABLE)) {
    pos_ += 2;
    if (at(KW_INITIALLY) && peek(1, KW_DEFERRED))
      return fail("DEFERRABLE before INITIALLY DEFERRED");
    return true;
  }
  if (d_.enforced_constraints && (k == KW_ENFORCED || (k == KW_NOT && peek(1, KW_ENFORCED)))) {
    pos_ += k == KW_NOT ? 2 : 1;
    return true;
  }
  if (d_.column_comments && k == KW_COMMENT) {
    advance();
    return expect(TokenKind::String);
  }
  if (d_.constraint_properties) {
    switch (k) {
      case KW_RELY:
      case KW_NORELY:
      case KW_VALIDATE:
      case KW_NOVALIDATE:
      case KW_ENABLE:
      case KW_DISABLE:
        advance();
        return true;
      default:
        break;
    }
  }
  if (d_.table_inheritance && k == KW_NOT && peek(1, KW_VALID)) {
    pos_ += 2;  // PostgreSQL: a constraint the existing rows need not meet yet
    return true;
  }
  if (d_.server_column_properties && (k == KW_NOT || k == KW_WITH)) {
    bool read = false;
    SQLKIT_TRY(parse_server_constraint_property(read));
    if (read) return true;
  }
  if (d_.loose_column_attributes && !at_element_end()) {
    bool skipped = false;  // another engine's attribute: read to the next attribute
    SQLKIT_TRY(step_bracketed(skipped));
    if (!skipped) advance();
    return true;
  }
  return fail(expected);
}

// Index options after a key: PostgreSQL INCLUDE (cols) | WITH (params) | USING INDEX TABLESPACE
// t; SQL Server [CLUSTERED | NONCLUSTERED] | WITH (options) | ON filegroup; MySQL USING method |
// COMMENT 'x' | KEY_BLOCK_SIZE [=] n | VISIBLE | INVISIBLE | WITH PARSER p. `done` when none is
// here.
bool Parser::parse_index_parameter(bool& done) {
  done = false;
  const Kw k = at(TokenKind::Word) ? tok().keyword : KW_NONE;
  if (d_.index_parameters) {
    if (k == KW_INCLUDE) {
      advance();
      return parse_paren_ident_list();
    }
    if (k == KW_WITH && peek(1, TokenKind::LParen)) {
      advance();
      return parse_parenthesized();
    }
    if (k == KW_USING && peek(1, KW_INDEX) && peek(2, KW_TABLESPACE)) {
      pos_ += 3;
      return parse_ident("a tablespace name");
    }
  }
  if (d_.server_column_properties) {
    if (k == KW_CLUSTERED || k == KW_NONCLUSTERED) {
      advance();
      return true;
    }
    if (k == KW_ON && !peek(1, KW_DELETE) && !peek(1, KW_UPDATE)) {
      advance();  // ON filegroup | ON scheme (column)
      SQLKIT_TRY(parse_ident_or_keyword());
      return !at(TokenKind::LParen) || parse_paren_ident_list();
    }
  }
  if (d_.table_index_elements && d_.auto_increment_columns) {
    switch (k) {
      case KW_USING:
        advance();
        return parse_ident_or_keyword();
      case KW_KEY_BLOCK_SIZE:
        advance();
        accept(TokenKind::Eq);
        return expect(TokenKind::Number);
      case KW_VISIBLE:
      case KW_INVISIBLE:
        advance();
        return true;
      case KW_WITH:
        if (!peek(1, KW_PARSER)) break;
        pos_ += 2;
        return parse_ident_or_keyword();
      default:
        break;
    }
  }
  done = true;
  return true;
}

// ---------------------------------------------------------------------------------------------
// ALTER TABLE actions

// action [, action ...]; SQL Server and Snowflake let one ADD carry several elements
bool Parser::parse_alter_table_actions() {
  bool adding = false;
  while (!at_statement_end()) {
    SQLKIT_TRY(parse_alter_table_action(adding));
    if (!accept(TokenKind::Comma)) break;
  }
  return !d_.loose_column_attributes || parse_loose_tail();  // ClickHouse: ... SETTINGS k = v
}

// ADD ... | ALTER | MODIFY | CHANGE column ... | DROP ... | RENAME ... | any other action, read
// loosely (none of them names a table)
bool Parser::parse_alter_table_action(bool& adding) {
  const Kw k = at(TokenKind::Word) ? tok().keyword : KW_NONE;
  if (adding && !is_action_word(k) && !peek(1, TokenKind::Eq)) return parse_table_element();
  adding = false;
  if (k == KW_WITH && (peek(1, KW_CHECK) || peek(1, KW_NOCHECK)) && peek(2, KW_ADD))
    pos_ += 2;  // SQL Server: WITH [NO]CHECK ADD CONSTRAINT ...
  if (accept(KW_ADD)) {
    adding = true;
    return parse_add_action();
  }
  if (at(KW_MODIFY) || at(KW_CHANGE) || at(KW_ALTER)) return parse_alter_column_action();
  if (at(KW_RENAME)) return parse_rename_action();
  return parse_table_name_action();
}

// (ADD) [COLUMN] [IF NOT EXISTS] column | constraint | index | (element, ...)
bool Parser::parse_add_action() {
  if (at(KW_PARTITION) || (at(KW_ROW) && peek(1, KW_ACCESS)) || at(KW_SEARCH) ||
      (at(KW_IF) && peek(3, KW_PARTITION)))
    return parse_loose_action();  // partitions, policies, search optimization: no table names
  const bool column = accept(KW_COLUMN);
  SQLKIT_TRY(parse_if_not_exists());
  if (at(TokenKind::LParen)) {
    advance();
    while (true) {
      SQLKIT_TRY(parse_table_element());
      if (!accept(TokenKind::Comma)) break;
    }
    return expect(TokenKind::RParen);
  }
  if (column) return parse_column_definition();
  if (d_.server_column_properties && at(KW_DEFAULT)) return parse_table_constraint();
  return parse_table_element();
}

// MySQL MODIFY [COLUMN] definition | CHANGE [COLUMN] old definition; ALTER | MODIFY [COLUMN] [IF
// EXISTS] c change; ALTER CONSTRAINT, INDEX, CHECK and Snowflake's ALTER (...) read loosely
bool Parser::parse_alter_column_action() {
  if (d_.auto_increment_columns && !at(KW_ALTER)) {
    const bool change = at(KW_CHANGE);
    advance();
    accept(KW_COLUMN);
    if (change) SQLKIT_TRY(parse_ident("a column name"));
    return parse_column_definition();
  }
  SQLKIT_TRY(check_tail_word());  // ALTER COLUMN 0
  advance();
  if (at(KW_CONSTRAINT) || at(KW_INDEX) || at(KW_CHECK) || at(TokenKind::LParen))
    return parse_loose_action();
  accept(KW_COLUMN);
  accept_if_exists();
  if (!at(TokenKind::Word) && !at(TokenKind::QuotedIdent)) return fail("a column name");
  advance();
  if (!d_.server_column_properties) return parse_column_change();
  if (at(KW_ADD) || at(KW_DROP)) return parse_loose_action();  // ADD | DROP ROWGUIDCOL, MASKED ..
  SQLKIT_TRY(parse_type());  // SQL Server: the column's whole new definition
  while (!at_element_end()) SQLKIT_TRY(parse_column_attribute());
  return true;
}

// [SET DATA] TYPE type [COLLATE c] [USING expr] | SET DEFAULT expr | DROP DEFAULT | {SET | DROP}
// NOT NULL; the rest (statistics, storage, identity, options, policies, comments) loosely
bool Parser::parse_column_change() {
  if (at(KW_SET) && peek(1, KW_DATA) && peek(2, KW_TYPE)) pos_ += 2;
  if (accept(KW_TYPE)) {
    SQLKIT_TRY(parse_type());
    if (accept(KW_COLLATE) && !accept(TokenKind::String))
      SQLKIT_TRY(parse_object_name("a collation"));
    return !accept(KW_USING) || parse_expr();
  }
  if (at(KW_SET) && peek(1, KW_DEFAULT)) {
    pos_ += 2;
    return parse_expr();
  }
  if ((at(KW_SET) || at(KW_DROP)) && peek(1, KW_NOT) && peek(2, KW_NULL)) {
    pos_ += 3;
    return true;
  }
  if (at(KW_DROP) && peek(1, KW_DEFAULT)) {
    pos_ += 2;
    return true;
  }
  return parse_loose_action();
}

// RENAME [TO | AS] name | RENAME {COLUMN | CONSTRAINT | INDEX | KEY} a TO b | RENAME a TO b
bool Parser::parse_rename_action() {
  advance();
  if (accept(KW_TO) || accept(KW_AS)) return parse_object_name("a table name");
  if (!accept(KW_COLUMN) && !accept(KW_CONSTRAINT) && !accept(KW_INDEX)) accept(KW_KEY);
  SQLKIT_TRY(parse_ident_or_keyword());
  SQLKIT_TRY(expect(KW_TO));
  return parse_ident_or_keyword();
}

// The actions that name another table: ATTACH | DETACH PARTITION t ..., [NO] INHERIT t, SWAP WITH
// t, EXCHANGE PARTITION p WITH TABLE t ..., SWITCH [PARTITION n] TO t ...; the name is read, the
// rest of the action (bounds, options) loosely. Any other action holds no table name.
bool Parser::parse_table_name_action() {
  if (((at(KW_ATTACH) || at(KW_DETACH)) && peek(1, KW_PARTITION)) ||
      (at(KW_NO) && peek(1, KW_INHERIT))) {
    pos_ += 2;
  } else if (at(KW_INHERIT) || (at(KW_SWAP) && peek(1, KW_WITH))) {
    pos_ += at(KW_SWAP) ? 2 : 1;
  } else if (at(KW_EXCHANGE) && peek(1, KW_PARTITION)) {
    pos_ += 2;
    SQLKIT_TRY(parse_ident_or_keyword());
    SQLKIT_TRY(expect(KW_WITH));
    SQLKIT_TRY(expect(KW_TABLE));
  } else if (at(KW_SWITCH)) {
    advance();
    if (accept(KW_PARTITION)) SQLKIT_TRY(parse_expr());
    SQLKIT_TRY(expect(KW_TO));
  } else {
    return parse_loose_action();
  }
  SQLKIT_TRY(parse_relation(RelationRole::AlterTable, "a table name"));
  return parse_loose_action();
}

// An action without table names, read as balanced tokens up to ',' or its end
bool Parser::parse_loose_action() {
  while (!at(TokenKind::Comma) && !at_statement_end() && !tail_stops_here()) {
    if (at(TokenKind::LParen)) SQLKIT_TRY(parse_history_table());  // SET (SYSTEM_VERSIONING ...)
    bool skipped = false;
    SQLKIT_TRY(step_bracketed(skipped));
    if (skipped) continue;
    if (at(TokenKind::Word)) SQLKIT_TRY(check_tail_word());
    advance();
  }
  return true;
}

}  // namespace sqlkit
