// Data-changing statements: INSERT / REPLACE, UPDATE, DELETE, MERGE, and WITH before any of them.

#include "parser.h"

namespace sqlkit {

// WITH ... INSERT | UPDATE | DELETE | MERGE | query, the CTEs visible in the whole statement
bool Parser::parse_with_statement() {
  const std::uint32_t outer_scope = scope_;
  statement_kind_ = StatementKind::Query;
  with_procedure_ = false;
  SQLKIT_TRY(parse_with_clause());
  if (with_procedure_ && !at(KW_CALL)) return fail("CALL");  // the procedure's one use
  bool ok = false;
  if (at(KW_INSERT) || at(KW_REPLACE)) {
    ok = parse_insert();
  } else if (at(KW_UPDATE)) {
    ok = parse_update();
  } else if (at(KW_DELETE)) {
    ok = parse_delete();
  } else if (at(KW_MERGE)) {
    ok = parse_merge();
  } else if (at(KW_CALL) && d_.anonymous_procedures) {
    ok = parse_loose_statement();  // CALL of a procedure the WITH defines
  } else {
    ok = parse_query_term() && parse_query_rest();
  }
  scope_ = outer_scope;
  return ok;
}

// The target of UPDATE / DELETE / MERGE: [ONLY] name [*] [[AS] alias] [WITH (hints)].
bool Parser::parse_dml_target(RelationRole role) {
  const bool only = at(KW_ONLY) && d_.table_inheritance;
  if (only) advance();
  const std::uint32_t begin = pos_;
  const std::size_t first_relation = data_.relations.size();
  const std::size_t first_alias = aliases_.size();
  if (at_rowset_function()) {
    SQLKIT_TRY(parse_rowset_target());
  } else {
    SQLKIT_TRY(parse_relation(role));
  }
  if (at(KW_PARTITION) && peek(1, TokenKind::LParen)) {  // MySQL: DELETE FROM t PARTITION (p1)
    advance();
    SQLKIT_TRY(parse_paren_ident_list());
  }
  if (at(TokenKind::Star) && d_.table_inheritance) advance();
  SQLKIT_TRY(parse_table_hints());
  if (at(KW_AS) || is_alias_candidate(0)) SQLKIT_TRY(parse_optional_alias(false));
  SQLKIT_TRY(parse_table_hints());
  // DELETE FROM orders o WHERE EXISTS (SELECT 1 FROM o.items): the target is a range variable
  // of the whole statement
  if (d_.correlated_array_paths) {
    if (aliases_.size() > first_alias) {
      range_vars_.push_back({aliases_.back(), begin, pos_});
    } else if (data_.relations.size() > first_relation) {
      range_vars_.push_back({data_.relations[first_relation].last_token, begin, pos_});
    }
  }
  return true;
}

// Only these three functions stand for a rowset there: `INSERT t (a, b)` names a table and its
// columns, however much it looks like a call.
bool Parser::at_rowset_function() const {
  return d_.rowset_function_targets &&
         (at(KW_OPENQUERY) || at(KW_OPENROWSET) || at(KW_OPENDATASOURCE)) &&
         peek(1, TokenKind::LParen);
}

// OPENQUERY(server, 'query'), OPENROWSET(...), OPENDATASOURCE(...).db.s.t: a remote rowset as the
// target of DML, no table name
bool Parser::parse_rowset_target() {
  advance();
  SQLKIT_TRY(parse_bracketed());
  while (accept(TokenKind::Dot)) SQLKIT_TRY(parse_name_part_after_dot());
  return true;
}

// table [(cols)]: a further target of INSERT ALL ... INTO and of OUTPUT ... INTO
bool Parser::parse_into_target() {
  SQLKIT_TRY(parse_relation(RelationRole::InsertTarget));
  return !at(TokenKind::LParen) || parse_paren_ident_list();
}

// FROM / USING tables of UPDATE and DELETE; a one-part target naming one of their aliases is that
// alias, and is dropped
bool Parser::parse_dml_from(std::size_t first_target, std::size_t end_target, RelationRole role) {
  const std::size_t first_alias = aliases_.size();
  SQLKIT_TRY(parse_from_list(role));
  drop_targets_named_by_alias(first_target, end_target, first_alias);
  return true;
}

// target = value, (a, b) = (...), @v = col = value, col += 1, col.WRITE(...), ...
bool Parser::parse_assignments() {
  do {
    bool method_call = false;
    SQLKIT_TRY(parse_assignment_target(method_call));
    if (method_call) continue;
    // Compound assignment operators: += -= *= /= %= &= |= ^=
    if ((at(TokenKind::Plus) || at(TokenKind::Minus) || at(TokenKind::Star) ||
         at(TokenKind::Slash) || at(TokenKind::Percent) || at(TokenKind::Ampersand) ||
         at(TokenKind::Pipe) || at(TokenKind::Caret)) &&
        peek(1, TokenKind::Eq) && !(tok(1).flags & TF_SPACE_BEFORE))
      advance();
    if (!accept(TokenKind::Eq) && !accept(TokenKind::ColonAssign)) return fail("=");
    SQLKIT_TRY(parse_expr());
  } while (accept(TokenKind::Comma));
  return true;
}

// (a, b) | @v | #t.col | col[...] | col.WRITE(...) (a call, `method_call`: no '=' follows)
bool Parser::parse_assignment_target(bool& method_call) {
  if (at(TokenKind::LParen)) return parse_paren_ident_list();
  if (accept(TokenKind::Variable)) return true;
  if (at(TokenKind::TempName) && peek(1, TokenKind::Dot)) {  // #t.col = 1
    advance();
    advance();
    return parse_name_part_after_dot();
  }
  SQLKIT_TRY(parse_object_name("a column"));
  if (at(TokenKind::LBracket)) SQLKIT_TRY(parse_postfix());
  if (!at(TokenKind::LParen)) return true;
  method_call = true;  // col.WRITE(...) in SQL Server
  return parse_function_args();
}

// RETURNING [WITH (OLD | NEW AS name, ...)] items [INTO variables]
bool Parser::parse_returning() {
  SQLKIT_TRY(expect(KW_RETURNING));
  if (d_.returning_old_new && at(KW_WITH) && peek(1, TokenKind::LParen)) {
    pos_ += 2;
    do {
      if (!accept(KW_OLD) && !accept(KW_NEW)) return fail("OLD or NEW");
      SQLKIT_TRY(expect(KW_AS));
      SQLKIT_TRY(parse_ident("an alias"));
    } while (accept(TokenKind::Comma));
    SQLKIT_TRY(expect(TokenKind::RParen));
  }
  SQLKIT_TRY(parse_select_items());
  return !accept(KW_INTO) || parse_variable_list();
}

// OUTPUT items [INTO target [(cols)]] (SQL Server)
bool Parser::parse_output_clause() {
  while (at(KW_OUTPUT) && d_.output_clause) {
    advance();
    SQLKIT_TRY(parse_select_items());
    if (accept(KW_INTO)) SQLKIT_TRY(parse_into_target());
  }
  return true;
}

// INSERT | REPLACE [flags] [OVERWRITE] [INTO] target [(cols)] source [ON DUPLICATE KEY UPDATE ...]
// [ON CONFLICT ...] [RETURNING ...], or Snowflake's multi-table INSERT ALL | FIRST
bool Parser::parse_insert() {
  statement_kind_ = StatementKind::Insert;
  advance();  // INSERT or REPLACE
  while (at(KW_LOW_PRIORITY) || at(KW_DELAYED) || at(KW_HIGH_PRIORITY) || at(KW_IGNORE)) advance();
  if (d_.insert_or_action && at(KW_OR) && (peek(1, KW_REPLACE) || peek(1, KW_IGNORE))) {
    advance();  // INSERT OR REPLACE | IGNORE INTO t: what a clash on the key does
    advance();
  }
  accept(KW_OVERWRITE);
  if ((at(KW_ALL) || at(KW_FIRST)) && (peek(1, KW_INTO) || peek(1, KW_WHEN)))
    return parse_multi_table_insert();
  SQLKIT_TRY(parse_insert_target());
  SQLKIT_TRY(parse_insert_columns());
  SQLKIT_TRY(parse_output_clause());
  if (at(KW_EXEC) || at(KW_EXECUTE)) return parse_loose_tail();  // INSERT t EXEC proc (T-SQL)
  SQLKIT_TRY(parse_insert_source());
  if (at(KW_ON) && peek(1, KW_DUPLICATE)) {
    advance();
    advance();
    SQLKIT_TRY(expect(KW_KEY));
    SQLKIT_TRY(expect(KW_UPDATE));
    SQLKIT_TRY(parse_assignments());
  }
  if (at(KW_ON) && peek(1, KW_CONFLICT)) SQLKIT_TRY(parse_on_conflict());
  if (at(KW_RETURNING)) SQLKIT_TRY(parse_returning());
  return true;
}

// INSERT ALL | FIRST [WHEN c THEN] INTO t [(cols)] [VALUES (...)] ... [ELSE INTO ...] query
bool Parser::parse_multi_table_insert() {
  advance();  // ALL / FIRST
  while (at(KW_WHEN) || at(KW_INTO) || at(KW_ELSE)) {
    if (accept(KW_WHEN)) {
      SQLKIT_TRY(parse_expr());
      SQLKIT_TRY(expect(KW_THEN));
    }
    accept(KW_ELSE);
    while (accept(KW_INTO)) {
      SQLKIT_TRY(parse_into_target());
      if (at(KW_VALUES)) SQLKIT_TRY(parse_values());
    }
  }
  return parse_query();
}

// [INTO] [TOP (n) [INTO]] [TABLE] name | OPENQUERY(...) [WITH (hints)] [AS alias] [PARTITION (...)]
bool Parser::parse_insert_target() {
  accept(KW_INTO);
  if (at(KW_TOP) && d_.dml_top) {
    SQLKIT_TRY(parse_top());
    accept(KW_INTO);  // INSERT TOP (5) INTO t
  }
  if (is_reserved(KW_TABLE, d_)) accept(KW_TABLE);  // INSERT INTO TABLE t, where table is no name
  if (at_rowset_function()) {
    SQLKIT_TRY(parse_rowset_target());
  } else {
    SQLKIT_TRY(parse_relation(RelationRole::InsertTarget));
  }
  SQLKIT_TRY(parse_table_hints());
  if (accept(KW_AS)) SQLKIT_TRY(parse_ident("an alias"));
  if (at(KW_PARTITION) && peek(1, TokenKind::LParen)) {
    advance();
    SQLKIT_TRY(parse_bracketed());
  }
  return true;
}

// [BY NAME | BY POSITION] [(cols)] [OVERRIDING SYSTEM | USER VALUE]
bool Parser::parse_insert_columns() {
  if (at(KW_BY) && (peek(1, KW_NAME) || peek(1, KW_POSITION))) {  // INSERT INTO t BY NAME
    advance();
    advance();
  }
  if (at(TokenKind::LParen) && !at_query_start(1)) SQLKIT_TRY(parse_paren_ident_list());
  return parse_overriding();
}

// [OVERRIDING SYSTEM | USER VALUE]
bool Parser::parse_overriding() {
  if (!accept(KW_OVERRIDING)) return true;
  if (!accept(KW_SYSTEM) && !accept(KW_USER)) return fail("SYSTEM or USER");
  return expect(KW_VALUE);
}

// DEFAULT VALUES | VALUES (...) ... | SET assignments (MySQL) | query
bool Parser::parse_insert_source() {
  if (accept(KW_DEFAULT)) return expect(KW_VALUES);
  if (at(KW_VALUES) || (at(KW_VALUE) && peek(1, TokenKind::LParen))) return parse_insert_values();
  if (at(KW_SET) && d_.insert_set_assignments) {
    advance();
    SQLKIT_TRY(parse_assignments());
    return parse_insert_row_alias();
  }
  if (at_query_start(0)) return parse_query();
  return fail("VALUES or a query");
}

// VALUES (...), ... | VALUE (...), ... (MySQL) [AS alias [(cols)]] (MySQL's row alias)
bool Parser::parse_insert_values() {
  if (accept(KW_VALUE)) {
    do {
      SQLKIT_TRY(parse_paren_expr_or_query());
    } while (accept(TokenKind::Comma));
  } else {
    SQLKIT_TRY(parse_values());
  }
  return parse_insert_row_alias();
}

// [AS alias [(cols)]]: MySQL's name for the new row, which ON DUPLICATE KEY UPDATE reads
bool Parser::parse_insert_row_alias() {
  if (!accept(KW_AS)) return true;
  SQLKIT_TRY(parse_ident());
  return !at(TokenKind::LParen) || parse_paren_ident_list();
}

// ON CONFLICT [(target) [WHERE cond] | ON CONSTRAINT name] DO NOTHING | DO UPDATE SET ... [WHERE]
bool Parser::parse_on_conflict() {
  advance();  // ON
  advance();  // CONFLICT
  if (at(TokenKind::LParen)) {
    SQLKIT_TRY(parse_conflict_target());
  } else if (accept(KW_ON)) {
    SQLKIT_TRY(expect(KW_CONSTRAINT));
    SQLKIT_TRY(parse_ident());
  }
  SQLKIT_TRY(expect(KW_DO));
  if (accept(KW_NOTHING)) return true;
  SQLKIT_TRY(expect(KW_UPDATE));
  SQLKIT_TRY(expect(KW_SET));
  SQLKIT_TRY(parse_assignments());
  if (accept(KW_WHERE)) SQLKIT_TRY(parse_expr());
  return true;
}

// (expr [COLLATE c] [opclass], ...) [WHERE cond]: the unique index an ON CONFLICT means
bool Parser::parse_conflict_target() {
  advance();  // (
  do {
    SQLKIT_TRY(parse_expr());
    if (at(KW_COLLATE)) {
      advance();
      SQLKIT_TRY(parse_object_name());
    }
    if (is_ident(tok())) SQLKIT_TRY(parse_object_name());  // operator class
  } while (accept(TokenKind::Comma));
  SQLKIT_TRY(expect(TokenKind::RParen));
  if (accept(KW_WHERE)) SQLKIT_TRY(parse_expr());
  return true;
}

// (UPDATE EXTENSIONS) followed by the end of the statement or a list of names
bool Parser::at_extension_list(std::uint32_t ahead) const {
  const TokenKind k = tok(ahead).kind;
  return k == TokenKind::LParen || k == TokenKind::Semicolon || k == TokenKind::Eof;
}

// (UPDATE) EXTENSIONS [(name, ...)]: DuckDB brings installed extensions up to date
bool Parser::parse_update_extensions() {
  advance();  // EXTENSIONS
  return !at(TokenKind::LParen) || parse_paren_ident_list();
}

// UPDATE [flags] [TOP (n)] target [joins | , tables] SET ... [OUTPUT ...] [FROM ...] [WHERE ...]
bool Parser::parse_update() {
  statement_kind_ = StatementKind::Update;
  SQLKIT_TRY(expect(KW_UPDATE));
  if (at(KW_EXTENSIONS) && d_.update_extensions && at_extension_list(1))
    return parse_update_extensions();
  while ((at(KW_LOW_PRIORITY) || at(KW_IGNORE)) && !peek(1, KW_SET))
    advance();  // UPDATE ignore SET
  if (at(KW_TOP) && d_.dml_top) SQLKIT_TRY(parse_top());
  const std::size_t target = data_.relations.size();
  SQLKIT_TRY(parse_dml_target(RelationRole::UpdateTarget));
  SQLKIT_TRY(parse_portion_of());
  // MySQL: UPDATE t1 JOIN t2 ON ... SET / UPDATE t1, t2 SET
  SQLKIT_TRY(parse_join_chain(RelationRole::From));
  while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_table_ref(RelationRole::From));
  SQLKIT_TRY(expect(KW_SET));
  SQLKIT_TRY(parse_assignments());
  SQLKIT_TRY(parse_output_clause());
  if (accept(KW_FROM)) SQLKIT_TRY(parse_dml_from(target, target + 1, RelationRole::From));
  return parse_update_delete_tail();
}

// What UPDATE and DELETE share after their tables: WHERE (or CURRENT OF a cursor), ORDER BY,
// LIMIT, RETURNING and SQL Server's OPTION (...).
bool Parser::parse_update_delete_tail() {
  if (accept(KW_WHERE)) {
    if (at(KW_CURRENT) && peek(1, KW_OF)) {
      advance();
      advance();
      accept(KW_GLOBAL);
      if (!accept(TokenKind::Variable)) SQLKIT_TRY(parse_ident("a cursor"));
    } else {
      SQLKIT_TRY(parse_expr());
    }
  }
  if (at(KW_ORDER) && peek(1, KW_BY)) SQLKIT_TRY(parse_order_by());
  if (accept(KW_LIMIT)) SQLKIT_TRY(parse_expr());
  if (at(KW_RETURNING)) SQLKIT_TRY(parse_returning());
  return parse_option_clause();
}

// DELETE [flags] [TOP (n)] [FROM] target [.*], ... [OUTPUT ...] [FROM | USING tables] [WHERE ...]
bool Parser::parse_delete() {
  statement_kind_ = StatementKind::Delete;
  SQLKIT_TRY(expect(KW_DELETE));
  while (at(KW_LOW_PRIORITY) || at(KW_QUICK) || at(KW_IGNORE)) advance();
  if (at(KW_TOP) && d_.dml_top) SQLKIT_TRY(parse_top());
  accept(KW_FROM);  // DELETE [FROM] t
  const std::size_t target = data_.relations.size();
  do {
    SQLKIT_TRY(parse_dml_target(RelationRole::DeleteTarget));
    if (at(TokenKind::Dot) && peek(1, TokenKind::Star)) {  // DELETE t.* FROM ...
      advance();
      advance();
    }
  } while (accept(TokenKind::Comma));
  SQLKIT_TRY(parse_portion_of());
  const std::size_t targets_end = data_.relations.size();
  SQLKIT_TRY(parse_output_clause());
  if (accept(KW_FROM) || accept(KW_USING))
    SQLKIT_TRY(parse_dml_from(target, targets_end, RelationRole::DeleteUsing));
  return parse_update_delete_tail();
}

// [FOR PORTION OF period FROM t1 TO t2]: the change applies to that stretch of the period only
bool Parser::parse_portion_of() {
  if (!d_.portion_of_periods || !at(KW_FOR) || !peek(1, KW_PORTION)) return true;
  pos_ += 2;
  SQLKIT_TRY(expect(KW_OF));
  SQLKIT_TRY(parse_ident("a period name"));
  SQLKIT_TRY(expect(KW_FROM));
  SQLKIT_TRY(parse_expr(tighter(Prec::And)));
  SQLKIT_TRY(expect(KW_TO));
  return parse_expr(tighter(Prec::And));
}

// MERGE [INTO] [TOP (n)] target USING source ON cond WHEN ... [OUTPUT ...] [OPTION (...)]
bool Parser::parse_merge() {
  statement_kind_ = StatementKind::Merge;
  SQLKIT_TRY(expect(KW_MERGE));
  accept(KW_INTO);
  if (at(KW_TOP) && d_.dml_top) SQLKIT_TRY(parse_top());
  SQLKIT_TRY(parse_dml_target(RelationRole::MergeTarget));
  SQLKIT_TRY(expect(KW_USING));
  if (at(TokenKind::LParen)) {
    SQLKIT_TRY(parse_table_factor(RelationRole::From));
  } else {
    SQLKIT_TRY(parse_dml_target(RelationRole::MergeSource));
  }
  if (d_.merge_whole_rows && accept(KW_USING)) {  // USING (id): the columns that match
    SQLKIT_TRY(parse_paren_ident_list());
  } else {
    SQLKIT_TRY(expect(KW_ON));
    SQLKIT_TRY(parse_expr());
  }
  if (!at(KW_WHEN)) return fail("WHEN");
  while (accept(KW_WHEN)) SQLKIT_TRY(parse_merge_when());
  SQLKIT_TRY(parse_output_clause());
  if (at(KW_RETURNING)) return parse_returning();
  return parse_option_clause();
}

// (WHEN) [NOT] MATCHED [BY SOURCE | TARGET] [AND cond] THEN UPDATE | DELETE | INSERT | DO NOTHING
bool Parser::parse_merge_when() {
  accept(KW_NOT);
  SQLKIT_TRY(expect(KW_MATCHED));
  if (accept(KW_BY) && !accept(KW_SOURCE) && !accept(KW_TARGET)) return fail("SOURCE or TARGET");
  if (accept(KW_AND)) SQLKIT_TRY(parse_expr());
  SQLKIT_TRY(expect(KW_THEN));
  if (accept(KW_UPDATE))
    return accept_all_by_name() || accept_whole_row(true) || parse_merge_update();
  if (accept(KW_DELETE)) return true;
  if (accept(KW_INSERT))
    return accept_all_by_name() || accept_whole_row(false) || parse_merge_insert();
  if (accept(KW_DO)) return expect(KW_NOTHING);
  return fail("UPDATE, DELETE or INSERT");
}

// DuckDB's actions on the whole source row: a bare UPDATE or INSERT, UPDATE SET *, INSERT BY NAME |
// BY POSITION
bool Parser::accept_whole_row(bool update) {
  if (!d_.merge_whole_rows) return false;
  if (at(KW_WHEN) || at(KW_RETURNING) || at_statement_end()) return true;
  if (update && at(KW_SET) && peek(1, TokenKind::Star)) {
    pos_ += 2;
    return true;
  }
  if (update || !at(KW_BY) || (!peek(1, KW_NAME) && !peek(1, KW_POSITION))) return false;
  pos_ += 2;
  return true;
}

// ALL BY NAME: every target column from the source column of the same name
bool Parser::accept_all_by_name() {
  if (!d_.merge_all_by_name || !at(KW_ALL) || !peek(1, KW_BY) || !peek(2, KW_NAME)) return false;
  advance();
  advance();
  advance();
  return true;
}

// (UPDATE) SET assignments [WHERE cond] [DELETE WHERE cond]
bool Parser::parse_merge_update() {
  SQLKIT_TRY(expect(KW_SET));
  SQLKIT_TRY(parse_assignments());
  if (accept(KW_WHERE)) SQLKIT_TRY(parse_expr());
  if (!accept(KW_DELETE)) return true;
  SQLKIT_TRY(expect(KW_WHERE));
  return parse_expr();
}

// (INSERT) [(cols)] [OVERRIDING ...] DEFAULT VALUES | ROW | * | VALUES (...) [WHERE cond]
bool Parser::parse_merge_insert() {
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_paren_ident_list());
  SQLKIT_TRY(parse_overriding());
  if (accept(KW_DEFAULT)) {
    SQLKIT_TRY(expect(KW_VALUES));
  } else if (!accept(KW_ROW) && !accept(TokenKind::Star)) {
    SQLKIT_TRY(parse_values());
  }
  if (accept(KW_WHERE)) SQLKIT_TRY(parse_expr());
  return true;
}

}  // namespace sqlkit
