// The parser's core: token helpers, names and relation records, the statement dispatch table and
// the bracket-balanced tail readers used by statements that name no handed-over relation.
//
// The helpers defined `inline` here are called from this file only: they were split out of hot
// loops (the loose tail, the statement loop), and inline lets the compiler fold them back in.

#include "parser.h"

#include <algorithm>
#include <array>

#include "ascii_case.h"

namespace sqlkit {

// Statement dispatch: the handler for each leading keyword. A new statement family adds its rows
// here; a keyword without a row is not a statement start.
struct StatementTable {
  static constexpr StatementRule kRules[] = {
      {KW_SELECT, &Parser::parse_query},
      {KW_WITH, &Parser::parse_with_statement},
      {KW_VALUES, &Parser::parse_values_statement},
      {KW_TABLE, &Parser::parse_table_statement},
      {KW_FROM, &Parser::parse_from_first},
      {KW_INSERT, &Parser::parse_insert},
      {KW_REPLACE, &Parser::parse_insert},
      {KW_UPDATE, &Parser::parse_update},
      {KW_DELETE, &Parser::parse_delete},
      {KW_MERGE, &Parser::parse_merge},
      {KW_CREATE, &Parser::parse_create},
      {KW_ALTER, &Parser::parse_alter},
      {KW_DROP, &Parser::parse_drop},
      {KW_TRUNCATE, &Parser::parse_truncate},
      {KW_EXPLAIN, &Parser::parse_explain},
      {KW_DESCRIBE, &Parser::parse_explain},
      {KW_DESC, &Parser::parse_explain},
      {KW_SUMMARIZE, &Parser::parse_explain},
      {KW_ANALYZE, &Parser::parse_analyze},
      {KW_ANALYSE, &Parser::parse_analyze},
      {KW_VACUUM, &Parser::parse_vacuum},
      {KW_REINDEX, &Parser::parse_reindex},
      {KW_PREPARE, &Parser::parse_prepare},
      {KW_DECLARE, &Parser::parse_declare},
      {KW_COPY, &Parser::parse_copy},
      {KW_SET, &Parser::parse_set},
      {KW_BEGIN, &Parser::parse_begin_head},
      {KW_IF, &Parser::parse_condition_head},
      {KW_ELSEIF, &Parser::parse_condition_head},
      {KW_WHILE, &Parser::parse_condition_head},
      {KW_WHEN, &Parser::parse_condition_head},
      {KW_UNTIL, &Parser::parse_until_end},
      {KW_CASE, &Parser::parse_case_head},
      {KW_FOR, &Parser::parse_for_head},
      {KW_RAISE, &Parser::parse_loose_statement},
      {KW_ELSE, &Parser::parse_block_head},
      {KW_LOOP, &Parser::parse_block_head},
      {KW_EXCEPTION, &Parser::parse_exception_head},
      {KW_REPEAT, &Parser::parse_block_head},
      {KW_END, &Parser::parse_loose_statement},
      {KW_GRANT, &Parser::parse_grant},
      {KW_REASSIGN, &Parser::parse_loose_statement},
      {KW_REVOKE, &Parser::parse_grant},
      {KW_DENY, &Parser::parse_grant},
      {KW_COMMENT, &Parser::parse_comment},
      {KW_USE, &Parser::parse_loose_statement},
      {KW_SHOW, &Parser::parse_loose_statement},
      {KW_RESET, &Parser::parse_loose_statement},
      {KW_UNSET, &Parser::parse_loose_statement},
      {KW_COMMIT, &Parser::parse_loose_statement},
      {KW_ROLLBACK, &Parser::parse_loose_statement},
      {KW_SAVEPOINT, &Parser::parse_loose_statement},
      {KW_RELEASE, &Parser::parse_loose_statement},
      {KW_START, &Parser::parse_loose_statement},
      {KW_ABORT, &Parser::parse_loose_statement},
      {KW_SAVE, &Parser::parse_loose_statement},
      {KW_LISTEN, &Parser::parse_loose_statement},
      {KW_NOTIFY, &Parser::parse_loose_statement},
      {KW_UNLISTEN, &Parser::parse_loose_statement},
      {KW_DISCARD, &Parser::parse_loose_statement},
      {KW_CHECKPOINT, &Parser::parse_loose_statement},
      {KW_FORCE, &Parser::parse_force_checkpoint},
      {KW_LOAD, &Parser::parse_load},
      {KW_CLUSTER, &Parser::parse_cluster},
      {KW_LOCK, &Parser::parse_lock},
      {KW_UNLOCK, &Parser::parse_loose_statement},
      {KW_XA, &Parser::parse_loose_statement},
      {KW_SECURITY, &Parser::parse_comment},
      {KW_REFRESH, &Parser::parse_refresh},
      {KW_EXEC, &Parser::parse_loose_statement},
      {KW_EXECUTE, &Parser::parse_execute},
      {KW_CALL, &Parser::parse_loose_statement},
      {KW_DO, &Parser::parse_do},
      {KW_PRINT, &Parser::parse_loose_statement},
      {KW_RAISERROR, &Parser::parse_loose_statement},
      {KW_THROW, &Parser::parse_loose_statement},
      {KW_RETURN, &Parser::parse_loose_statement},
      {KW_BREAK, &Parser::parse_loose_statement},
      {KW_CONTINUE, &Parser::parse_loose_statement},
      {KW_GOTO, &Parser::parse_loose_statement},
      {KW_OPEN, &Parser::parse_loose_statement},
      {KW_CLOSE, &Parser::parse_loose_statement},
      {KW_FETCH, &Parser::parse_loose_statement},
      {KW_MOVE, &Parser::parse_loose_statement},
      {KW_DEALLOCATE, &Parser::parse_loose_statement},
      {KW_WAITFOR, &Parser::parse_loose_statement},
      {KW_KILL, &Parser::parse_loose_statement},
      {KW_DBCC, &Parser::parse_loose_statement},
      {KW_BACKUP, &Parser::parse_loose_statement},
      {KW_RESTORE, &Parser::parse_loose_statement},
      {KW_RECONFIGURE, &Parser::parse_loose_statement},
      {KW_SHUTDOWN, &Parser::parse_loose_statement},
      {KW_BULK, &Parser::parse_loose_statement},
      {KW_LEAVE, &Parser::parse_loose_statement},
      {KW_LET, &Parser::parse_let},
      {KW_ASYNC, &Parser::parse_async},
      {KW_AWAIT, &Parser::parse_await},
      {KW_ITERATE, &Parser::parse_loose_statement},
      {KW_SIGNAL, &Parser::parse_loose_statement},
      {KW_RESIGNAL, &Parser::parse_loose_statement},
      {KW_GET, &Parser::parse_loose_statement},
      {KW_PUT, &Parser::parse_loose_statement},
      {KW_LIST, &Parser::parse_loose_statement},
      {KW_REMOVE, &Parser::parse_loose_statement},
      {KW_LS, &Parser::parse_loose_statement},
      {KW_RM, &Parser::parse_loose_statement},
      {KW_UNDROP, &Parser::parse_loose_statement},
      {KW_PRAGMA, &Parser::parse_loose_statement},
      {KW_INSTALL, &Parser::parse_loose_statement},
      {KW_ATTACH, &Parser::parse_loose_statement},
      {KW_DETACH, &Parser::parse_loose_statement},
      {KW_EXPORT, &Parser::parse_loose_statement},
      {KW_IMPORT, &Parser::parse_loose_statement},
      {KW_CHECKSUM, &Parser::parse_table_maintenance},
      {KW_OPTIMIZE, &Parser::parse_table_maintenance},
      {KW_REPAIR, &Parser::parse_table_maintenance},
      {KW_FLUSH, &Parser::parse_loose_statement},
      {KW_PURGE, &Parser::parse_loose_statement},
      {KW_RENAME, &Parser::parse_rename},
      {KW_HANDLER, &Parser::parse_handler},
      {KW_PIVOT, &Parser::parse_pivot_statement},
      {KW_UNPIVOT, &Parser::parse_pivot_statement},
      {KW_PIVOT_WIDER, &Parser::parse_pivot_synonym},
      {KW_PIVOT_LONGER, &Parser::parse_pivot_synonym},
      {KW_ASSERT, &Parser::parse_loose_statement},
      {KW_CHANGE, &Parser::parse_server_statement},
      {KW_STOP, &Parser::parse_server_statement},
      {KW_UNINSTALL, &Parser::parse_server_statement},
      {KW_HELP, &Parser::parse_server_statement},
      {KW_BINLOG, &Parser::parse_server_statement},
      {KW_CLONE, &Parser::parse_server_statement},
      {KW_RESTART, &Parser::parse_server_statement},
      {KW_CACHE, &Parser::parse_server_statement},
      {KW_CHECK, &Parser::parse_server_statement},
  };

  static const StatementIndex kByKeyword;
};

constexpr StatementIndex StatementTable::kByKeyword = index_statements(StatementTable::kRules);

Parser::Parser(ScriptData& data)
    : data_(data),
      d_(*data.dialect),
      toks_(data.tokens.data()),
      last_(static_cast<std::uint32_t>(data.tokens.size() - 1)) {}

// ---------------------------------------------------------------------------------------------
// Token helpers

// The keyword `k`, or a fault that names it.
bool Parser::expect(Kw k) {
  if (accept(k)) return true;
  return fail(keyword_info(k).text.data());
}

// A token of kind `k`, or a fault that names it.
bool Parser::expect(TokenKind k) {
  if (accept(k)) return true;
  return fail(token_kind_text(k).data());
}

// Records the first fault only (what was expected, the token found there); always false.
bool Parser::fail(const char* expected) {
  if (!failed_) {
    failed_ = true;
    failure_.expected = expected;
    failure_.token = pos_ < last_ ? pos_ : last_;
    failure_.offset = toks_[failure_.token].begin;
  }
  return false;
}

// ;, a MySQL delimiter, GO, a client command line or the end of the text.
bool Parser::at_statement_end() const {
  switch (kind()) {
    case TokenKind::Semicolon:
    case TokenKind::Delimiter:
    case TokenKind::DelimiterCommand:
    case TokenKind::BatchSeparator:
    case TokenKind::ClientCommand:
    case TokenKind::Eof:
      return true;
    default:
      return false;
  }
}

// A token that may open a statement: (, a label, or a keyword some handler reads.
bool Parser::starts_statement(std::uint32_t ahead) const {
  const Token& t = tok(ahead);
  if (t.kind == TokenKind::LParen) return true;
  if (d_.optional_semicolons && at_label(ahead)) return true;
  return t.kind == TokenKind::Word && t.keyword != KW_NONE &&
         (StatementTable::kByKeyword[t.keyword] != nullptr ||
          (d_.batch_statements && tsql_statement(t.keyword) != nullptr));
}

// In dialects where ';' is optional, a statement keyword at the start of a line ends a loosely read
// statement.
bool Parser::tail_stops_here() const {
  const Token& t = tok();
  if (t.kind != TokenKind::Word) return false;
  if (in_schema_elements_ && (t.keyword == KW_CREATE || t.keyword == KW_GRANT)) return true;
  if (!d_.optional_semicolons || !(t.flags & TF_LINE_START) || line_continues_statement())
    return false;
  switch (t.keyword) {
    case KW_NONE:
    case KW_WITH:
    case KW_FOR:
    case KW_CASE:
    case KW_FROM:
    case KW_TABLE:
    case KW_VALUES:
    case KW_CHECK:  // CHECK (a > 0) on a line of its own in CREATE TABLE
      return false;
    default:
      return StatementTable::kByKeyword[t.keyword] != nullptr && is_reserved(t.keyword, d_);
  }
}

// A statement word opening a line that still belongs to the statement before it.
inline bool Parser::line_continues_statement() const {
  const Kw k = tok().keyword;
  if (k == KW_SET && (statement_kind_ == StatementKind::Alter || peek(1, TokenKind::LParen)))
    return true;  // ALTER DATABASE d <newline> SET RECOVERY SIMPLE; CREATE ... SET (X = 1)
  if (pos_ > 0 && (toks_[pos_ - 1].kind == TokenKind::Comma || keyword_at(pos_ - 1, KW_WITH)))
    return true;  // WITH <newline> ROLLBACK IMMEDIATE; GRANT SELECT, <newline> INSERT ON t
  // ALTER PARTITION FUNCTION f() <newline> MERGE RANGE (1); ... DROP (GROUP)
  return (k == KW_MERGE && peek(1, KW_RANGE)) || (k == KW_DROP && peek(1, TokenKind::LParen));
}

// ---------------------------------------------------------------------------------------------
// Names

// A quoted name, or a word the dialect does not reserve.
bool Parser::is_ident(const Token& t) const {
  if (t.kind == TokenKind::QuotedIdent) return true;
  return t.kind == TokenKind::Word && !is_reserved(t.keyword, d_);
}

// `name:` opening a line labels the statement that follows (GOTO targets, loop labels).
bool Parser::at_label(std::uint32_t ahead) const {
  return d_.label_statements && (tok(ahead).flags & TF_LINE_START) && is_ident(tok(ahead)) &&
         peek(ahead + 1, TokenKind::Colon) && !(tok(ahead + 1).flags & TF_SPACE_BEFORE);
}

// A name that may follow a table or a value as its alias without AS.
bool Parser::is_alias_candidate(std::uint32_t ahead) const {
  const Token& t = tok(ahead);
  if (d_.optional_semicolons && at_label(ahead)) return false;
  if (t.kind == TokenKind::QuotedIdent) return true;
  if (t.kind != TokenKind::Word) return false;
  if (t.keyword == KW_NONE) return true;
  if (is_reserved(t.keyword, d_)) return false;
  const std::uint8_t flags = keyword_info(t.keyword).flags;
  if (flags & KF_NOALIAS) return t.keyword == KW_OUTPUT && !d_.output_clause;  // no clause here
  if ((flags & KF_NOALIAS_PAREN) && tok(ahead + 1).kind == TokenKind::LParen) return false;
  return true;
}

// name
bool Parser::parse_ident(const char* what) {
  if (!is_ident(tok())) return fail(what);
  advance();
  return true;
}

// name, or any word, reserved ones too (option names, aliases after AS)
bool Parser::parse_ident_or_keyword() {
  if (at(TokenKind::Word) || at(TokenKind::QuotedIdent)) {
    advance();
    return true;
  }
  return fail("an identifier");
}

// One name part after a dot: any word (reserved ones too), a quoted name, or $1-like references.
bool Parser::parse_name_part_after_dot() {
  switch (kind()) {
    case TokenKind::Word:
    case TokenKind::QuotedIdent:
    case TokenKind::Parameter:
    case TokenKind::Template:
    case TokenKind::TempName:  // tempdb..#t (temp_table_names dialects only read #t this way)
      advance();
      return true;
    default:
      return fail("an identifier");
  }
}

// Bare words joined by '-' without spaces: my-project-123.dataset.t
void Parser::skip_dashed_part() {
  while (d_.dashed_name_parts && at(TokenKind::Minus) && !(tok().flags & TF_SPACE_BEFORE) &&
         (peek(1, TokenKind::Word) || peek(1, TokenKind::Number)) &&
         !(tok(1).flags & TF_SPACE_BEFORE)) {
    advance();
    advance();
  }
}

// name[.name ...]: db..t, my-project.ds.t, ds.events_* (recorded by the caller, if at all)
bool Parser::parse_object_name(const char* what) {
  if (!is_ident(tok()) && !at(TokenKind::Template) &&
      !(at(TokenKind::Word) && peek(1, TokenKind::Dot) &&
        (peek(2, TokenKind::Word) || peek(2, TokenKind::QuotedIdent))))
    return fail(what);
  advance();
  skip_dashed_part();
  while (at(TokenKind::Dot) && !peek(1, TokenKind::Star)) {
    advance();
    while (at(TokenKind::Dot)) advance();  // db..table
    SQLKIT_TRY(parse_name_part_after_dot());
    skip_dashed_part();
  }
  // BigQuery wildcard tables: FROM ds.events_* (the star belongs to the name)
  if (d_.wildcard_table_names && at(TokenKind::Star) && !(tok().flags & TF_SPACE_BEFORE) &&
      pos_ > 0 && toks_[pos_ - 1].kind == TokenKind::Word)
    advance();
  return true;
}

// Whether a name in `role` can mean a CTE: names read from, and the targets of data changes
// where a CTE is updatable; a created table never.
bool Parser::may_name_cte(RelationRole role) const {
  switch (role) {
    case RelationRole::From:
    case RelationRole::DeleteUsing:
    case RelationRole::MergeSource:
      return true;
    case RelationRole::InsertTarget:
    case RelationRole::UpdateTarget:
    case RelationRole::DeleteTarget:
    case RelationRole::MergeTarget:
      return d_.updatable_ctes;
    default:
      return false;
  }
}

// Records tokens [first, last] as a relation name of the current CTE scope.
void Parser::record_relation(std::uint32_t first, std::uint32_t last, RelationRole role,
                             RelationKind rel_kind) {
  if (toks_[last].kind == TokenKind::TempName) rel_kind = RelationKind::TempTable;  // tempdb..#t
  // A trigger's inserted and deleted rows are no stored table of anybody's.
  if (in_trigger_body_ && first == last && rel_kind == RelationKind::Table &&
      (keyword_at(first, KW_INSERTED) || keyword_at(first, KW_DELETED)))
    return;
  RelationRecord r;
  r.first_token = first;
  r.last_token = last;
  r.role = role;
  r.kind = rel_kind;
  r.scope = scope_;
  r.names_cte = first == last && rel_kind == RelationKind::Table && scope_ != kNoScope &&
                may_name_cte(role) && is_visible_cte(first);
  data_.relations.push_back(r);
}

// A relation name in a handed-over role: a (qualified) name, #temp, @table_variable, or a dbt
// template (read, never recorded).
bool Parser::parse_relation(RelationRole role, const char* what) {
  const std::uint32_t first = pos_;
  if (at(TokenKind::Template) && is_dbt_template(tok())) {
    advance();
    return true;
  }
  if (at(TokenKind::TempName)) {
    advance();
    record_relation(first, first, role, RelationKind::TempTable);
    return true;
  }
  if (at(TokenKind::Variable) && d_.at_variables) {
    advance();
    record_relation(first, first, role, RelationKind::TableVariable);
    return true;
  }
  SQLKIT_TRY(parse_object_name(what));
  // IDENTIFIER('t') | IDENTIFIER($v); CREATE TABLE identifier (a INT) names a table
  if (d_.identifier_names && at(TokenKind::LParen) && keyword_at(first, KW_IDENTIFIER) &&
      pos_ == first + 1 && !peek(1, TokenKind::Word) && !peek(1, TokenKind::QuotedIdent)) {
    pos_ = first;
    return parse_identifier_name(role);
  }
  if (d_.wildcard_table_names && at(TokenKind::Star) && !(tok().flags & TF_SPACE_BEFORE))
    advance();  // FROM ds.events_*
  record_table(first, pos_ - 1, role);
  return true;
}

// The name in tokens first..last, unless a template stands in it (a ref written already)
void Parser::record_table(std::uint32_t first, std::uint32_t last, RelationRole role) {
  for (std::uint32_t i = first; i <= last; ++i)
    if (is_dbt_template(toks_[i])) return;  // {{ source(...) }}.t: dbt's already
  record_relation(first, last, role, RelationKind::Table);
}

// IDENTIFIER('db.s.t') | IDENTIFIER($var) at token `name`, its '(' after it: a name given by a
// string or a variable
bool Parser::at_identifier_name(std::uint32_t name) const {
  return d_.identifier_names && keyword_at(name, KW_IDENTIFIER);
}

// The string's name is recorded, the whole call its place; a name held by a variable or a bind
// is known only when the statement runs.
bool Parser::parse_identifier_name(RelationRole role) {
  const std::uint32_t first = pos_;
  pos_ += 2;  // IDENTIFIER (
  if (at(TokenKind::String) && peek(1, TokenKind::RParen)) {
    pos_ += 2;
    record_relation(first, pos_ - 1, role, RelationKind::Table);
    return true;
  }
  SQLKIT_TRY(parse_expr());
  return expect(TokenKind::RParen);
}

// [[AS] alias [(columns)]]
bool Parser::parse_optional_alias(bool allow_columns) {
  if (accept(KW_AS)) {
    if (at(TokenKind::String) && (d_.string_aliases || d_.as_string_aliases)) {
      advance();
    } else if (allow_columns && at(TokenKind::LParen)) {
      return parse_paren_ident_list();
    } else if (!accept(TokenKind::TempName)) {
      SQLKIT_TRY(parse_ident_or_keyword());
    }
  } else if (is_alias_candidate(0) || at(TokenKind::TempName)) {  // #name is a name in T-SQL
    advance();
  } else {
    return true;
  }
  aliases_.push_back(pos_ - 1);
  if (allow_columns && at(TokenKind::LParen)) return parse_paren_ident_list();
  return true;
}

// UPDATE o SET ... FROM dbo.Orders o, DELETE o, i FROM orders o JOIN items i: a one-part target
// that names an alias of the FROM clause is that alias, not a table; the table itself is handed
// over from the FROM clause. The targets are the relations [first, end).
void Parser::drop_targets_named_by_alias(std::size_t first, std::size_t end,
                                         std::size_t first_alias) {
  for (std::size_t target = std::min(end, data_.relations.size()); target-- > first;) {
    const RelationRecord& rec = data_.relations[target];
    if (rec.first_token != rec.last_token || rec.kind != RelationKind::Table) continue;
    const std::string name = unquote_identifier(data_.text(toks_[rec.first_token]));
    for (std::size_t a = first_alias; a < aliases_.size(); ++a) {
      if (equals_ignoring_ascii_case(unquote_identifier(data_.text(toks_[aliases_[a]])), name)) {
        data_.relations.erase(data_.relations.begin() + static_cast<std::ptrdiff_t>(target));
        break;
      }
    }
  }
}

// ( name [type], ... ) after an alias or a target; column names may carry a type (f(x) AS t(a
// int)).
bool Parser::parse_paren_ident_list() {
  SQLKIT_TRY(expect(TokenKind::LParen));
  if (accept(TokenKind::RParen)) return true;
  while (true) {
    SQLKIT_TRY(parse_ident_or_keyword());
    while (at(TokenKind::Dot) || at(TokenKind::LBracket)) {
      if (at(TokenKind::LBracket)) {
        SQLKIT_TRY(parse_bracketed());
        continue;
      }
      advance();
      SQLKIT_TRY(parse_name_part_after_dot());
    }
    if (!at(TokenKind::Comma) && !at(TokenKind::RParen)) SQLKIT_TRY(parse_type());
    if (!accept(TokenKind::Comma)) break;
  }
  return expect(TokenKind::RParen);
}

// ---------------------------------------------------------------------------------------------
// Balanced readers

// Reads one bracketed group starting at ( [ or {, parsing the queries it holds so that their
// relations are found.
bool Parser::parse_bracketed() {
  SQLKIT_DEPTH();
  if (!at(TokenKind::LParen) && !at(TokenKind::LBracket) && !at(TokenKind::LBrace))
    return fail("(");
  const std::uint32_t close_at = closer_of(pos_);
  if (close_at == kNoPartner) return fail_unclosed_bracket();
  const TokenKind close = toks_[close_at].kind;
  const bool paren = at(TokenKind::LParen);
  advance();
  if (paren && at_bracketed_query()) {
    SQLKIT_TRY(parse_query());
    return expect(close);
  }
  // Only the groups inside need reading: they may hold queries.
  while (pos_ < close_at) {
    if (at(TokenKind::LParen) || at(TokenKind::LBracket) || at(TokenKind::LBrace)) {
      SQLKIT_TRY(parse_bracketed());
      continue;
    }
    if (at(TokenKind::Error)) return fail(token_kind_text(close).data());
    advance();
  }
  advance();
  return true;
}

// A query opening a parenthesized group; the privileges of ADD (SELECT, INSERT ON t BY u) and a
// WITH IP list are none.
inline bool Parser::at_bracketed_query() const {
  return at_query_start(0) && !at(TokenKind::LParen) &&
         ((at(KW_SELECT) && !peek(1, KW_ON) && !peek(1, TokenKind::Comma)) ||
          (at(KW_WITH) && !peek(1, KW_IP)));
}

// ( ... ), required: a group of options or definitions read balanced
bool Parser::parse_parenthesized() {
  if (!at(TokenKind::LParen)) return fail("(");
  return parse_bracketed();
}

// One step of a reader of balanced tokens: a bracketed group is skipped whole (`skipped` set); a
// closer without its opener, or a tokenizer fault, fails; any other token is left to the caller.
bool Parser::step_bracketed(bool& skipped) {
  skipped = false;
  switch (kind()) {
    case TokenKind::LParen:
    case TokenKind::LBracket:
    case TokenKind::LBrace:
      skipped = true;
      return parse_bracketed();
    case TokenKind::RParen:
    case TokenKind::RBracket:
    case TokenKind::RBrace:
    case TokenKind::Error:
      return fail("end of statement");
    default:
      return true;
  }
}

// The rest of a statement read as balanced tokens: brackets must match, queries inside brackets
// or after AS / FOR are parsed.
bool Parser::parse_loose_tail(TailQueries queries) {
  int case_depth = 0;  // CASE ... END inside the tail: its ELSE / END start no statement
  while (!at_statement_end() && !(case_depth == 0 && tail_stops_here()) &&
         !(in_bracketed_statement_ && at(TokenKind::RParen))) {
    if (at(KW_CASE)) ++case_depth;
    if (at(KW_END) && case_depth > 0) --case_depth;
    bool skipped = false;
    SQLKIT_TRY(step_bracketed(skipped));
    if (skipped) continue;
    if (at(TokenKind::Word)) {
      SQLKIT_TRY(check_tail_word());
      if (at_tail_query(queries)) {
        advance();
        SQLKIT_TRY(parse_query());
        continue;
      }
    }
    advance();
  }
  return true;
}

// Faults the server finds in a tail that is otherwise read loosely: NOT DEFERRABLE INITIALLY
// DEFERRED; ALTER [COLUMN] 0 (column numbers start at 1).
bool Parser::check_tail_word() {
  if (at(KW_NOT) && peek(1, KW_DEFERRABLE) && peek(2, KW_INITIALLY) && peek(3, KW_DEFERRED)) {
    pos_ += 2;
    return fail("DEFERRABLE before INITIALLY DEFERRED");
  }
  if (!at(KW_ALTER)) return true;
  const std::uint32_t number = peek(1, KW_COLUMN) ? 2 : 1;
  if (peek(number, TokenKind::Number) && data_.text(tok(number)) == "0")
    return fail("a column number from 1 to 32767");
  return true;
}

// AS query (CREATE ... AS SELECT), or FOR query where the tail has one (DECLARE c CURSOR FOR ...)
inline bool Parser::at_tail_query(TailQueries queries) const {
  return (at(KW_AS) || (at(KW_FOR) && queries == TailQueries::AfterAsOrFor)) &&
         (peek(1, KW_SELECT) || peek(1, KW_WITH));
}

// Options after a definition (WITH (...), ENGINE = x, COMMENT = '...'); stops before AS.
bool Parser::parse_options_tail() {
  while (!at_statement_end() && !tail_stops_here() && !at(KW_AS)) {
    if (at(TokenKind::LParen)) SQLKIT_TRY(parse_history_table());
    bool skipped = false;
    SQLKIT_TRY(step_bracketed(skipped));
    if (skipped) continue;
    if (at(KW_SELECT) || (at(TokenKind::LParen) && at_query_start(1))) return true;
    if (at(KW_FOR) && peek(1, KW_SYSTEM_TIME)) {  // BigQuery: CLONE t OPTIONS (...) FOR SYSTEM_TIME
      SQLKIT_TRY(parse_system_time());
      continue;
    }
    if (at(KW_INHERITS) && d_.table_inheritance && peek(1, TokenKind::LParen)) {
      SQLKIT_TRY(parse_inherits());
      continue;
    }
    advance();
  }
  return true;
}

// (... HISTORY_TABLE = t ...) of a system-versioned table names the table that keeps old rows; the
// bracket is left to the caller
bool Parser::parse_history_table() {
  const std::uint32_t open = pos_;
  const std::uint32_t closer = closer_of(open);
  if (closer == kNoPartner) return true;  // the bracket reader says what is wrong
  for (std::uint32_t i = open + 1; i + 2 < closer; ++i) {
    if (!keyword_at(i, KW_HISTORY_TABLE) || toks_[i + 1].kind != TokenKind::Eq) continue;
    pos_ = i + 2;
    SQLKIT_TRY(parse_relation(RelationRole::TableSource, "a table name"));
    break;
  }
  pos_ = open;
  return true;
}

// INHERITS (parent, ...): the parents lend their columns
bool Parser::parse_inherits() {
  pos_ += 2;
  do {
    SQLKIT_TRY(parse_relation(RelationRole::TableSource, "a table name"));
  } while (accept(TokenKind::Comma));
  return expect(TokenKind::RParen);
}

// ---------------------------------------------------------------------------------------------
// Clauses many statements share

// [IF NOT EXISTS] before the name of a created object.
bool Parser::parse_if_not_exists() {
  if (!at(KW_IF) || !peek(1, KW_NOT)) return true;
  pos_ += 2;
  return expect(KW_EXISTS);
}

// [IF EXISTS] before the name of an altered or dropped object.
void Parser::accept_if_exists() {
  if (at(KW_IF) && peek(1, KW_EXISTS)) pos_ += 2;
}

// WITH (NOLOCK, INDEX(ix)) after a table name.
bool Parser::at_table_hints() const {
  return d_.table_hints && at(KW_WITH) && peek(1, TokenKind::LParen);
}

// [WITH (hints)], where the dialect has table hints
bool Parser::parse_table_hints() {
  return !d_.table_hints || parse_keyword_group(KW_WITH);
}

// OPTION (RECOMPILE, MAXDOP 1) closing a SQL Server statement.
bool Parser::parse_option_clause() {
  return parse_keyword_group(KW_OPTION);
}

// [keyword (...)]: options in brackets after a keyword, read when both are there
bool Parser::parse_keyword_group(Kw k) {
  if (!at(k) || !peek(1, TokenKind::LParen)) return true;
  advance();
  return parse_bracketed();
}

// ---------------------------------------------------------------------------------------------
// Statements

// statement [; statement ...] to the end of the text, batch by batch
bool Parser::parse_script() {
  while (!at(TokenKind::Eof)) {
    if (at(TokenKind::BatchSeparator) && !close_batch() && !skip_statement(mark())) return false;
    if (accept(TokenKind::Semicolon) || accept(TokenKind::Delimiter) ||
        accept(TokenKind::BatchSeparator) || accept(TokenKind::DelimiterCommand) ||
        accept(TokenKind::ClientCommand))
      continue;
    const Mark before = mark();
    if (!parse_statement() && !skip_statement(before)) return false;
  }
  if (!close_batch() && !skip_statement(mark())) return false;
  // A skipped statement accounts for the bracket it left open.
  return !data_.brackets.fault.found() || !skipped_.empty() || fail_unclosed_bracket();
}

Parser::Mark Parser::mark() const {
  return {pos_,
          data_.statements.size(),
          data_.relations.size(),
          data_.scopes.size(),
          data_.cte_names.size(),
          data_.body_tokens.size(),
          block_depth_};
}

// Forgets what the failed statement recorded and goes on at the next boundary.
bool Parser::skip_statement(const Mark& before) {
  if (!recover_) return false;
  const std::uint32_t resume = recovery_point(before.pos);
  skipped_.push_back({before.pos, resume, failure_});
  data_.statements.resize(before.statements);
  data_.relations.resize(before.relations);
  data_.scopes.resize(before.scopes);
  data_.cte_names.resize(before.cte_names);
  data_.cte_hashes.resize(before.cte_names);
  data_.body_tokens.resize(before.body_tokens);
  block_depth_ = before.block_depth;
  governed_at_ = 0xFFFFFFFFu;
  in_schema_elements_ = false;
  in_bracketed_statement_ = false;
  failed_ = false;
  failure_ = {};
  pos_ = resume;
  return true;
}

// The first token after a failed statement that starts at `first`: a statement end (';', a
// delimiter, GO, a client line) or, where ';' is optional, a statement word opening a line, found
// from the fault on and never inside brackets opened after it. The text of strings and comments
// never holds one: they are single tokens.
std::uint32_t Parser::recovery_point(std::uint32_t first) {
  std::uint32_t i = std::max(failure_.token, first + 1);
  if (toks_[failure_.token].kind == TokenKind::Semicolon ||
      toks_[failure_.token].kind == TokenKind::BatchSeparator)
    i = failure_.token;
  for (; i < last_; ++i) {
    switch (toks_[i].kind) {
      case TokenKind::Semicolon:
      case TokenKind::Delimiter:
      case TokenKind::BatchSeparator:
      case TokenKind::DelimiterCommand:
      case TokenKind::ClientCommand:
        return i;
      case TokenKind::LParen:
      case TokenKind::LBracket:
      case TokenKind::LBrace:
        if (const std::uint32_t closer = closer_of(i); closer != kNoPartner && closer < last_) {
          i = closer;
          continue;
        }
        break;
      default:
        break;
    }
    if (d_.optional_semicolons && (toks_[i].flags & TF_LINE_START) && i > first) {
      pos_ = i;
      statement_kind_ = StatementKind::Other;
      if (tail_stops_here()) return i;
    }
  }
  return last_;
}

// The grammar usually meets an unclosed bracket first and says what it expected there; where it
// does not (a group read as a whole, a loosely read tail), the tokenizer's pairing is the error.
bool Parser::fail_unclosed_bracket() {
  pos_ = data_.brackets.fault.token;
  return fail(token_kind_text(data_.brackets.fault.expected).data());
}

// [{{ template }}] [label:] statement terminator
bool Parser::parse_statement() {
  while (at(TokenKind::Template)) advance();  // {{ config(...) }} heading a model
  if (at_statement_end()) return true;
  const std::uint32_t first = pos_;
  statement_kind_ = StatementKind::Other;
  no_terminator_ = false;
  aliases_.clear();
  range_vars_.clear();
  scope_ = kNoScope;
  if (accept_statement_label() && (at_statement_end() || !starts_statement(0))) return true;
  const std::size_t first_relation = data_.relations.size();
  SQLKIT_TRY(parse_statement_body());
  drop_correlated_paths(first_relation, 0);  // of the range variables a data change names
  StatementRecord rec;
  rec.kind = statement_kind_;
  rec.first_token = first;
  rec.last_token = pos_ > first ? pos_ - 1 : first;
  data_.statements.push_back(rec);
  return parse_statement_terminator();
}

// ->> between two statements: Snowflake's pipe, whose right side reads the left's result.
bool Parser::at_statement_pipe() const {
  return d_.statement_pipes && at(TokenKind::LongArrow) && starts_statement(1);
}

// label: before a statement (or alone, before the block it names), where the dialect has labels
inline bool Parser::accept_statement_label() {
  if (!d_.label_statements || !(at(TokenKind::Word) || at(TokenKind::QuotedIdent)) ||
      is_reserved(tok().keyword, d_) || !peek(1, TokenKind::Colon) ||
      (tok(1).flags & TF_SPACE_BEFORE))
    return false;
  pos_ += 2;
  no_terminator_ = true;
  return true;
}

// ';' or a MySQL delimiter. The next statement may follow directly where ';' is optional, and
// after a statement that opens a block.
inline bool Parser::parse_statement_terminator() {
  if (accept(TokenKind::Semicolon) || accept(TokenKind::Delimiter) || at_statement_end())
    return true;
  if (at_statement_pipe()) {  // the next statement reads this one's result as $1
    advance();
    return true;
  }
  if (no_terminator_ || (d_.optional_semicolons && starts_statement(0))) return true;
  return fail("end of statement");
}

// A statement without its terminator: a parenthesized query, or what its handler reads.
bool Parser::parse_statement_body() {
  SQLKIT_DEPTH();
  if (at(TokenKind::LParen)) {
    statement_kind_ = StatementKind::Query;
    return parse_query();
  }
  if (const StatementFn fn = statement_handler()) return (this->*fn)();
  if (d_.scripting_assignments && is_ident(tok()) &&
      (peek(1, TokenKind::ColonAssign) || peek(1, TokenKind::LParen)))
    return parse_assignment();
  if (d_.scripting_assignments && at(KW_NULL) && peek(1, TokenKind::Semicolon)) {
    advance();  // NULL; does nothing, a branch that must hold a statement
    return true;
  }
  if (d_.client_long_commands && at_client_command()) return skip_client_command();
  return fail("a statement");
}

// exit, quit, warnings, tee file, charset x ... opening a line: the mysql client's long-form
// commands, which the client runs itself.
bool Parser::at_client_command() const {
  if (!(tok().flags & TF_LINE_START)) return false;
  switch (tok().keyword) {
    case KW_EXIT:
    case KW_QUIT:
    case KW_WARNINGS:
    case KW_NOWARNING:
    case KW_TEE:
    case KW_NOTEE:
    case KW_STATUS:
    case KW_PAGER:
    case KW_NOPAGER:
    case KW_PROMPT:
    case KW_REHASH:
    case KW_EGO:
    case KW_CLEAR:
    case KW_RESETCONNECTION:
    case KW_CHARSET:
    case KW_CONNECT:
    case KW_SYSTEM:
      return true;
    default:
      return false;
  }
}

// The command and its arguments, to the end of its line
bool Parser::skip_client_command() {
  do {
    advance();
  } while (!at(TokenKind::Eof) && !(tok().flags & TF_LINE_START));
  no_terminator_ = true;
  return true;
}

// The handler of the statement at the current token: SQL Server's own statements first, then a
// procedure call opening a batch (it needs no EXEC), then the common table.
inline Parser::StatementFn Parser::statement_handler() const {
  const Kw k = at(TokenKind::Word) ? tok().keyword : KW_NONE;
  if (d_.batch_statements && k != KW_NONE) {
    if (const StatementFn fn = tsql_statement(k)) return fn;
  }
  if (d_.bare_procedure_calls && at_batch_start() &&
      (is_ident(tok()) || at(TokenKind::QuotedIdent)))
    return &Parser::parse_exec_call;
  return StatementTable::kByKeyword[k];
}

bool Parser::dispatches(Kw k, bool batch_table) {
  return (batch_table ? tsql_statement(k) : StatementTable::kByKeyword[k]) != nullptr;
}

// A statement inside another one (EXPLAIN, PREPARE ... AS, rule actions).
bool Parser::parse_nested_statement() {
  return parse_statement_body();
}

}  // namespace sqlkit
