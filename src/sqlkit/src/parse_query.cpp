// Queries: WITH lists and their scopes, set operations, SELECT and its clauses, FROM items and
// joins, VALUES, ORDER BY / LIMIT / FETCH and locking clauses.

#include <algorithm>

#include "ascii_case.h"
#include "parser.h"

namespace sqlkit {
namespace {

// The statements a CTE body may be: the scan for CTE names stops at them.
bool starts_cte_body(const Token& t) {
  if (t.kind != TokenKind::Word) return false;
  switch (t.keyword) {
    case KW_SELECT:
    case KW_INSERT:
    case KW_UPDATE:
    case KW_DELETE:
    case KW_MERGE:
      return true;
    default:
      return false;
  }
}

// ALL and MySQL's flags between SELECT and its items.
bool is_select_flag(const Token& t) {
  if (t.kind != TokenKind::Word) return false;
  switch (t.keyword) {
    case KW_ALL:
    case KW_DISTINCTROW:
    case KW_HIGH_PRIORITY:
    case KW_STRAIGHT_JOIN:
    case KW_SQL_CALC_FOUND_ROWS:
    case KW_SQL_NO_CACHE:
    case KW_SQL_CACHE:
    case KW_SQL_SMALL_RESULT:
    case KW_SQL_BIG_RESULT:
    case KW_SQL_BUFFER_RESULT:
      return true;
    default:
      return false;
  }
}

// A name with a dbt template among its parts ({{ source('a', 'b') }}.t) is read, never recorded;
// a client variable (&{db}.s.t) is a placeholder part, recorded like $(db).s.t.
bool has_template(const Token* toks, std::uint32_t first, std::uint32_t last) {
  for (std::uint32_t i = first; i <= last; ++i)
    if (is_dbt_template(toks[i])) return true;
  return false;
}

// The letters of a name token between its quotes; a null view where a doubled quote or a Unicode
// escape makes the value differ from the text.
std::string_view quoted_inner(std::string_view text, bool quoted) {
  if (!quoted) return text;
  if (text.size() < 2 || text[0] == 'U' || text[0] == 'u') return {};
  const char close = text[0] == '[' ? ']' : text[0];
  const std::string_view inner = text.substr(1, text.size() - 2);
  if (inner.find(close) != std::string_view::npos) return {};
  return inner;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CTE scopes

// A hash of a name token that two tokens naming the same object share, whatever their quoting or
// letter case (equal names under same_name fold to the same letters).
std::uint32_t Parser::name_hash(const Token& t) const {
  const std::string_view text = data_.text(t);
  const bool quoted = t.kind == TokenKind::QuotedIdent;
  std::string_view inner = quoted_inner(text, quoted);
  std::string value;
  if (inner.data() == nullptr) {
    value = unquote_identifier(text);
    inner = value;
  }
  std::uint32_t h = 2166136261u;
  for (const char c : inner) h = (h ^ static_cast<unsigned char>(ascii_lower(c))) * 16777619u;
  return h;
}

// Lists this long or longer get a hash index, so that n CTEs cost n lookups, not n squared.
constexpr std::uint32_t kIndexedCteList = 16;

void Parser::index_cte_scope(CteScope& scope) {
  std::uint32_t size = 1;
  while (size < scope.name_count * 2) size <<= 1;
  scope.index_first = static_cast<std::uint32_t>(data_.cte_index.size());
  scope.index_size = size;
  data_.cte_index.resize(data_.cte_index.size() + size, 0);
  for (std::uint32_t n = 0; n < scope.name_count; ++n) {
    std::uint32_t slot = data_.cte_hashes[scope.first_name + n] & (size - 1);
    while (data_.cte_index[scope.index_first + slot] != 0) slot = (slot + 1) & (size - 1);
    data_.cte_index[scope.index_first + slot] = n + 1;
  }
}

// Opens the scope of the WITH list starting at the current token (just after WITH [RECURSIVE]):
// a quick scan collects every CTE name first, so that a recursive list sees all of them in every
// body.
std::uint32_t Parser::open_cte_scope(bool recursive) {
  CteScope scope;
  scope.parent = scope_;
  scope.first_name = static_cast<std::uint32_t>(data_.cte_names.size());
  std::uint32_t i = pos_;
  while (i < last_) {
    const Token& name = toks_[i];
    if (name.kind != TokenKind::Word && name.kind != TokenKind::QuotedIdent) break;
    data_.cte_names.push_back(i);
    data_.cte_hashes.push_back(name_hash(name));
    ++scope.name_count;
    i = skip_cte_head(i + 1);
    if (i >= last_ || toks_[i].kind != TokenKind::Comma) break;
    ++i;
  }
  if (recursive) scope.visible = scope.name_count;
  if (scope.name_count >= kIndexedCteList) index_cte_scope(scope);
  data_.scopes.push_back(scope);
  return static_cast<std::uint32_t>(data_.scopes.size() - 1);
}

// [(cols)] AS [[NOT] MATERIALIZED] [USING KEY (...)] after a CTE name, skipped by the scan up to
// the body, or up to the ',' or ')' after it.
std::uint32_t Parser::skip_cte_head(std::uint32_t i) const {
  while (i < last_) {
    const Token& t = toks_[i];
    if (t.kind == TokenKind::LParen) {
      const std::uint32_t close = closer_of(i);
      if (close == kNoPartner) return last_;
      i = close + 1;
      continue;
    }
    if (t.kind == TokenKind::RParen || t.kind == TokenKind::Comma ||
        t.kind == TokenKind::Semicolon || starts_cte_body(t))
      return i;
    ++i;
  }
  return i;
}

// Whether a one-part name names a CTE in scope here: of the current WITH list or of one around it,
// the innermost first.
bool Parser::is_visible_cte(std::uint32_t name_token) const {
  const std::uint32_t hash = name_hash(toks_[name_token]);
  const auto matches = [&](const CteScope& scope, std::uint32_t n) {
    return data_.cte_hashes[scope.first_name + n] == hash &&
           same_name(toks_[data_.cte_names[scope.first_name + n]], toks_[name_token]);
  };
  for (std::uint32_t s = scope_; s != kNoScope; s = data_.scopes[s].parent) {
    const CteScope& scope = data_.scopes[s];
    const std::uint32_t visible = std::min(scope.visible, scope.name_count);
    if (scope.index_size == 0) {
      for (std::uint32_t n = 0; n < visible; ++n)
        if (matches(scope, n)) return true;
      continue;
    }
    const std::uint32_t mask = scope.index_size - 1;
    for (std::uint32_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const std::uint32_t entry = data_.cte_index[scope.index_first + slot];
      if (entry == 0) break;
      if (entry - 1 < visible && matches(scope, entry - 1)) return true;
    }
  }
  return false;
}

// Two name tokens naming the same object under the dialect's folding: unquoted names fold to one
// case; a quoted name keeps its letters where the dialect folds (PostgreSQL, Snowflake, ANSI) and
// compares ignoring case where it does not (SQL Server, MySQL, BigQuery, DuckDB).
bool Parser::same_name(const Token& a, const Token& b) const {
  const std::string_view a_text = data_.text(a);
  const std::string_view b_text = data_.text(b);
  const bool a_quoted = a.kind == TokenKind::QuotedIdent;
  const bool b_quoted = b.kind == TokenKind::QuotedIdent;
  if (!a_quoted && !b_quoted) return equals_ignoring_ascii_case(a_text, b_text);
  const auto fold = [this](char c, bool quoted) {
    if (quoted && (d_.unquoted_names_fold_lower || d_.unquoted_names_fold_upper)) return c;
    if (d_.unquoted_names_fold_upper) return ascii_upper(c);
    return ascii_lower(c);
  };
  const auto equal = [&fold](std::string_view x, bool x_quoted, std::string_view y, bool y_quoted) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
      if (fold(x[i], x_quoted) != fold(y[i], y_quoted)) return false;
    return true;
  };
  const std::string_view a_inner = quoted_inner(a_text, a_quoted);
  const std::string_view b_inner = quoted_inner(b_text, b_quoted);
  if (a_inner.data() != nullptr && b_inner.data() != nullptr)
    return equal(a_inner, a_quoted, b_inner, b_quoted);
  // doubled quotes or escapes inside: compare the values themselves
  return equal(unquote_identifier(a_text), a_quoted, unquote_identifier(b_text), b_quoted);
}

// WITH [RECURSIVE] [XMLNAMESPACES (...),] cte, ...
// Leaves scope_ at the new scope; the caller restores it after the statement it governs. Each CTE
// comes into scope after its own body, unless the list is recursive.
bool Parser::parse_with_clause() {
  SQLKIT_TRY(expect(KW_WITH));
  const bool recursive = accept(KW_RECURSIVE) || d_.implicit_recursive_ctes;
  if (at(KW_XMLNAMESPACES) && peek(1, TokenKind::LParen)) {  // ('uri' AS p, DEFAULT 'uri')
    advance();
    SQLKIT_TRY(parse_bracketed());
    if (!accept(TokenKind::Comma)) {
      scope_ = open_cte_scope(recursive);
      return true;
    }
  }
  const std::uint32_t scope = open_cte_scope(recursive);
  scope_ = scope;
  do {
    SQLKIT_TRY(parse_cte());
    ++data_.scopes[scope].visible;
  } while (accept(TokenKind::Comma));
  return true;
}

// name [(cols)] [USING KEY (cols)] AS [[NOT] MATERIALIZED] (statement) [SEARCH ...] [CYCLE ...]
bool Parser::parse_cte() {
  SQLKIT_TRY(parse_ident("a common table expression name"));
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_paren_ident_list());
  if (accept(KW_USING)) {  // DuckDB: USING KEY (cols)
    SQLKIT_TRY(expect(KW_KEY));
    SQLKIT_TRY(parse_paren_ident_list());
  }
  SQLKIT_TRY(expect(KW_AS));
  if (at(KW_PROCEDURE) && d_.anonymous_procedures) return parse_cte_procedure();
  if (accept(KW_NOT)) {
    SQLKIT_TRY(expect(KW_MATERIALIZED));
  } else {
    accept(KW_MATERIALIZED);
  }
  SQLKIT_TRY(expect(TokenKind::LParen));
  SQLKIT_TRY(parse_cte_body());
  SQLKIT_TRY(expect(TokenKind::RParen));
  if (at(KW_SEARCH)) SQLKIT_TRY(parse_cte_search());
  if (at(KW_CYCLE)) SQLKIT_TRY(parse_cte_cycle());
  return true;
}

// A query or a data-modifying statement, each with a WITH of its own whose names stay inside
bool Parser::parse_cte_body() {
  SQLKIT_DEPTH();  // WITH a AS (WITH b AS (...: each level a WITH of its own
  const std::uint32_t outer_scope = scope_;
  const bool with = at(KW_WITH);
  if (with) SQLKIT_TRY(parse_with_clause());
  if (at(KW_INSERT) || at(KW_UPDATE) || at(KW_DELETE) || at(KW_MERGE)) {
    SQLKIT_TRY(parse_statement_body());
  } else if (with) {
    SQLKIT_TRY(parse_query_term());
    SQLKIT_TRY(parse_query_rest());
  } else {
    SQLKIT_TRY(parse_query());
  }
  scope_ = outer_scope;
  return true;
}

// SEARCH DEPTH | BREADTH FIRST BY cols SET column
bool Parser::parse_cte_search() {
  advance();  // SEARCH
  if (!accept(KW_DEPTH) && !accept(KW_BREADTH)) return fail("DEPTH or BREADTH");
  SQLKIT_TRY(expect(KW_FIRST));
  SQLKIT_TRY(expect(KW_BY));
  SQLKIT_TRY(parse_expr_list());
  SQLKIT_TRY(expect(KW_SET));
  return parse_ident();
}

// CYCLE cols SET column [TO value DEFAULT value] USING column
bool Parser::parse_cte_cycle() {
  advance();  // CYCLE
  SQLKIT_TRY(parse_expr_list());
  SQLKIT_TRY(expect(KW_SET));
  SQLKIT_TRY(parse_ident());
  if (accept(KW_TO)) {
    SQLKIT_TRY(parse_expr(Prec::Add));
    SQLKIT_TRY(expect(KW_DEFAULT));
    SQLKIT_TRY(parse_expr(Prec::Add));
  }
  SQLKIT_TRY(expect(KW_USING));
  return parse_ident();
}

// ---------------------------------------------------------------------------------------------
// Query structure

// [WITH ...] term [set operations] [ORDER BY ...] [LIMIT ...]: a query in its own CTE scope
bool Parser::parse_query() {
  SQLKIT_DEPTH();
  if (statement_kind_ == StatementKind::Other) statement_kind_ = StatementKind::Query;
  const std::uint32_t outer_scope = scope_;
  if (at(KW_WITH)) SQLKIT_TRY(parse_with_clause());
  SQLKIT_TRY(parse_query_term());
  SQLKIT_TRY(parse_query_rest());
  scope_ = outer_scope;
  return true;
}

// After a first term: set operations, then ORDER BY, LIMIT/OFFSET/FETCH and locking clauses.
bool Parser::parse_query_rest() {
  while (at(KW_UNION) || at(KW_EXCEPT) || at(KW_INTERSECT) || at(KW_MINUS)) {
    advance();
    if (!accept(KW_ALL)) accept(KW_DISTINCT);
    if (at(KW_BY) && peek(1, KW_NAME)) {  // UNION BY NAME
      advance();
      advance();
    }
    if (accept(KW_CORRESPONDING) && at(KW_BY) && peek(1, TokenKind::LParen)) {
      advance();  // CORRESPONDING BY (a, b): only these columns
      SQLKIT_TRY(parse_paren_ident_list());
    }
    SQLKIT_TRY(parse_query_term());
  }
  return parse_query_trailers();
}

// A term of a set operation: SELECT, VALUES, TABLE t, FROM t ..., WITH ... or (query)
bool Parser::parse_query_term() {
  SQLKIT_DEPTH();
  switch (tok().keyword) {
    case KW_SELECT:
      if (at(TokenKind::Word)) return parse_select();
      break;
    case KW_VALUES:
      if (at(TokenKind::Word)) return parse_values();
      break;
    case KW_TABLE:
      if (at(TokenKind::Word) && d_.table_queries) return parse_table_query();
      break;
    case KW_FROM:
      if (at(TokenKind::Word) && (d_.from_first || d_.pipe_queries))
        return parse_from_first_query();
      break;
    case KW_PIVOT:
    case KW_UNPIVOT:
    case KW_PIVOT_WIDER:
    case KW_PIVOT_LONGER:
      if (at(TokenKind::Word) && d_.pivot_statements) return parse_pivot_query();
      break;
    case KW_WITH:
      if (at(TokenKind::Word)) return parse_query();
      break;
    case KW_SUMMARIZE:
    case KW_DESCRIBE:
    case KW_SHOW:
      if (d_.describe_subqueries && at_query_start(0)) return parse_describe_query();
      break;
    default:
      break;
  }
  if (!at(TokenKind::LParen)) return fail("SELECT");
  bool was_query = false;
  SQLKIT_TRY(parse_paren_group(was_query));
  return was_query || fail("a query");
}

// SUMMARIZE | DESCRIBE query | table, SHOW [ALL] TABLES [FROM db] | table: DuckDB's statements that
// return rows, read as queries where a query stands
bool Parser::parse_describe_query() {
  const bool show = at(KW_SHOW);
  advance();
  if (at_query_start(0)) return parse_query();
  if (show && (accept(KW_ALL) || at(KW_TABLES) || at(KW_DATABASES))) {
    if (!accept(KW_DATABASES)) SQLKIT_TRY(expect(KW_TABLES));
    return !accept(KW_FROM) || parse_object_name("a database name");
  }
  return parse_relation(RelationRole::From);
}

// TABLE [ONLY] name [*], short for SELECT * FROM name
bool Parser::parse_table_query() {
  advance();  // TABLE
  accept(KW_ONLY);
  SQLKIT_TRY(parse_relation(RelationRole::From));
  accept(TokenKind::Star);
  return true;
}

// SELECT [modifiers] items [INTO ...] [FROM ...] [WHERE ...] [GROUP BY ...] ...
bool Parser::parse_select() {
  const std::size_t first_relation = data_.relations.size();
  const std::size_t first_range = range_vars_.size();
  SQLKIT_TRY(expect(KW_SELECT));
  SQLKIT_TRY(parse_select_modifiers());
  if (!at_empty_select_list()) SQLKIT_TRY(parse_select_items());
  if (at(KW_INTO)) SQLKIT_TRY(parse_into_clause());
  if (accept(KW_FROM)) SQLKIT_TRY(parse_from_list(RelationRole::From));
  SQLKIT_TRY(parse_select_clauses());
  drop_correlated_paths(first_relation, first_range);
  return true;
}

// DISTINCT [ON (exprs)], ALL, TOP n, AS STRUCT | VALUE and MySQL's flags, in any order
bool Parser::parse_select_modifiers() {
  while (true) {
    if (accept(KW_DISTINCT)) {
      if (at(KW_ON) && peek(1, TokenKind::LParen)) {
        advance();
        advance();
        SQLKIT_TRY(parse_expr_list());
        SQLKIT_TRY(expect(TokenKind::RParen));
      }
    } else if (is_select_flag(tok()) &&
               (opens_operand(1) || is_select_flag(tok(1)) || peek(1, TokenKind::Star))) {
      // a flag only before an item or another flag: SELECT sql_cache FROM t names a column
      advance();
    } else if (at(KW_TOP) && d_.select_top &&
               (is_reserved(KW_TOP, d_) || peek(1, TokenKind::Number))) {
      SQLKIT_TRY(parse_top());  // where TOP is a name, only TOP <integer> limits: SELECT top FROM t
    } else if (at(KW_AS) && (peek(1, KW_STRUCT) || peek(1, KW_VALUE))) {
      advance();
      advance();
    } else {
      return true;
    }
  }
}

// SELECT FROM t, SELECT; where the dialect allows a select list to be empty.
bool Parser::at_empty_select_list() const {
  return d_.empty_select_list &&
         (at(KW_FROM) || at(KW_INTO) || at_statement_end() || at(TokenKind::RParen) ||
          at(KW_WHERE) || at(KW_UNION) || at(KW_EXCEPT) || at(KW_INTERSECT));
}

// The clauses of a SELECT after FROM: [PREWHERE] [WHERE] [CONNECT BY] [GROUP BY] [HAVING]
// [WINDOW] [QUALIFY] [INTO].
bool Parser::parse_select_clauses() {
  if (at(KW_PREWHERE)) {
    advance();
    SQLKIT_TRY(parse_expr());
  }
  if (accept(KW_WHERE)) {
    if (at(KW_CURRENT) && peek(1, KW_OF)) {
      advance();
      advance();
      return parse_ident("a cursor");
    }
    SQLKIT_TRY(parse_expr());
  }
  if (at(KW_START) || at(KW_CONNECT)) SQLKIT_TRY(parse_connect_by());
  if (at(KW_GROUP) && peek(1, KW_BY)) SQLKIT_TRY(parse_group_by());
  if (accept(KW_HAVING)) SQLKIT_TRY(parse_expr());
  if (at(KW_WINDOW)) SQLKIT_TRY(parse_window_clause());
  if (accept(KW_QUALIFY)) SQLKIT_TRY(parse_expr());
  if (at(KW_WINDOW)) SQLKIT_TRY(parse_window_clause());
  if (at(KW_INTO) && !d_.select_into_table) SQLKIT_TRY(parse_into_clause());
  return true;
}

// [START WITH cond] CONNECT BY [NOCYCLE] cond, in either order
bool Parser::parse_connect_by() {
  for (int i = 0; i < 2; ++i) {
    if (at(KW_START) && peek(1, KW_WITH)) {
      advance();
      advance();
      SQLKIT_TRY(parse_expr());
    }
    if (at(KW_CONNECT) && peek(1, KW_BY)) {
      advance();
      advance();
      accept(KW_NOCYCLE);
      SQLKIT_TRY(parse_expr());
    }
  }
  return true;
}

// item, ... [,] (a trailing comma where the dialect allows one)
bool Parser::parse_select_items() {
  SQLKIT_TRY(parse_select_item());
  while (accept(TokenKind::Comma)) {
    if (d_.trailing_commas && at_select_list_end()) break;
    SQLKIT_TRY(parse_select_item());
  }
  return true;
}

// Where a select list may stop after its trailing comma: a reserved word of a later clause.
bool Parser::at_select_list_end() const {
  if (at_statement_end() || at(TokenKind::RParen)) return true;
  switch (tok().keyword) {
    case KW_FROM:
    case KW_INTO:
    case KW_WHERE:
    case KW_GROUP:
    case KW_HAVING:
    case KW_WINDOW:
    case KW_QUALIFY:
    case KW_ORDER:
    case KW_LIMIT:
    case KW_OFFSET:
    case KW_UNION:
    case KW_EXCEPT:
    case KW_INTERSECT:
      return at(TokenKind::Word) && is_reserved(tok().keyword, d_);
    default:
      return false;
  }
}

// * [modifiers] | t.* [modifiers] | expr [[AS] alias] | expr 'alias'
bool Parser::parse_select_item() {
  if (at_prefix_alias()) {  // total: price * qty
    pos_ += 2;
    return parse_expr();
  }
  if (at(TokenKind::Star)) {
    if (at_unpacked_columns()) return parse_unpacked_columns();
    advance();
    return parse_star_modifiers();
  }
  SQLKIT_TRY(parse_expr());
  if (pos_ > 0 && toks_[pos_ - 1].kind == TokenKind::Star && pos_ > 1 &&
      toks_[pos_ - 2].kind == TokenKind::Dot) {
    return parse_star_modifiers();
  }
  if (d_.string_aliases && at(TokenKind::String)) {  // SELECT 1 'one'
    advance();
    return true;
  }
  return parse_optional_alias(false);
}

// *COLUMNS(...): DuckDB's columns spread as separate values, in a select list or an argument list
bool Parser::at_unpacked_columns() const {
  return d_.unpacked_columns && peek(1, KW_COLUMNS) && peek(2, TokenKind::LParen) &&
         !(tok(1).flags & TF_SPACE_BEFORE);
}

// *COLUMNS(selector) [operators ...] [[AS] alias]
bool Parser::parse_unpacked_columns() {
  advance();  // *
  SQLKIT_TRY(parse_expr());
  return parse_optional_alias(false);
}

// * EXCEPT (a), * EXCLUDE (a), * REPLACE (x AS a), * RENAME (a AS b) | a AS b, * ILIKE '...'
bool Parser::parse_star_modifiers() {
  while (true) {
    if (at(KW_EXCEPT) || at(KW_EXCLUDE)) {
      advance();
      if (at(TokenKind::LParen)) {
        SQLKIT_TRY(parse_bracketed());
      } else {
        SQLKIT_TRY(parse_object_name());
      }
    } else if ((at(KW_REPLACE) || at(KW_RENAME)) && peek(1, TokenKind::LParen)) {
      advance();
      SQLKIT_TRY(parse_bracketed());
    } else if (at(KW_RENAME) && is_ident(tok(1)) && peek(2, KW_AS)) {
      advance();  // Snowflake's one-column form: * RENAME a AS b
      advance();
      advance();
      SQLKIT_TRY(parse_ident("a column alias"));
    } else if (at(KW_ILIKE) && peek(1, TokenKind::String)) {
      advance();
      advance();
    } else if (d_.star_pattern_filters && (at(KW_LIKE) || at(KW_GLOB) || at(KW_SIMILAR))) {
      if (accept(KW_SIMILAR)) {
        SQLKIT_TRY(expect(KW_TO));
      } else {
        advance();
      }
      SQLKIT_TRY(expect(TokenKind::String));  // * LIKE 'amount_%': the columns whose names match
    } else {
      return true;
    }
  }
}

// INTO target: a new table (SQL Server, PostgreSQL) or variables / files (MySQL, BigQuery).
bool Parser::parse_into_clause() {
  SQLKIT_TRY(expect(KW_INTO));
  if (d_.select_into_table) {
    if (!accept(KW_TEMPORARY) && !accept(KW_TEMP)) accept(KW_UNLOGGED);
    accept(KW_TABLE);
    SQLKIT_TRY(parse_relation(RelationRole::SelectInto));
    if (d_.select_into_filegroup && accept(KW_ON)) return parse_ident("a filegroup");
    return true;
  }
  if (accept(KW_OUTFILE) || accept(KW_DUMPFILE)) return parse_into_file();
  return parse_variable_list();
}

// @a, :b, name, ...: the variables INTO fills (SELECT ... INTO, RETURNING ... INTO)
bool Parser::parse_variable_list() {
  do {
    if (at(TokenKind::Variable) || at(TokenKind::Parameter)) {
      advance();
    } else if (at(TokenKind::Colon) && d_.colon_parameters) {
      SQLKIT_TRY(parse_colon_parameter());  // INTO :v of a scripting block
    } else {
      SQLKIT_TRY(parse_object_name("a variable"));
    }
  } while (accept(TokenKind::Comma));
  return true;
}

// INTO OUTFILE | DUMPFILE 'file' [options]: the options run up to the next clause.
bool Parser::parse_into_file() {
  SQLKIT_TRY(expect(TokenKind::String));
  while (!at_statement_end() && !at(TokenKind::RParen) && !at(KW_FROM) && !at(KW_FOR) &&
         !at(KW_LOCK) && !at(KW_UNION))
    advance();
  return true;
}

// TOP n | TOP (expr) [PERCENT] [WITH TIES]
bool Parser::parse_top() {
  SQLKIT_TRY(expect(KW_TOP));
  if (at(TokenKind::LParen)) {
    SQLKIT_TRY(parse_paren_expr_or_query());
  } else if (at(TokenKind::Number) || at(TokenKind::Variable) || at(TokenKind::Parameter)) {
    advance();
  } else {
    return fail("a number");
  }
  accept(KW_PERCENT);
  if (at(KW_WITH) && (peek(1, KW_TIES) || peek(1, KW_APPROXIMATE))) {
    advance();
    advance();
  }
  return true;
}

// GROUP BY [ALL | DISTINCT] element, ... [WITH ROLLUP | CUBE]; GROUP BY ALL alone
bool Parser::parse_group_by() {
  advance();  // GROUP
  advance();  // BY
  if (!accept(KW_ALL)) accept(KW_DISTINCT);
  if (at_statement_end() || at(TokenKind::RParen)) return true;  // GROUP BY ALL
  if (at(KW_HAVING) || at(KW_ORDER) || at(KW_LIMIT) || at(KW_QUALIFY) || at(KW_WINDOW)) return true;
  do {
    SQLKIT_TRY(parse_grouping_element());
  } while (accept(TokenKind::Comma));
  if (at(KW_WITH) && (peek(1, KW_ROLLUP) || peek(1, KW_CUBE))) {
    advance();
    advance();
  }
  return true;
}

// () | GROUPING SETS (element, ...) | expr (ROLLUP (...) and CUBE (...) read as calls)
bool Parser::parse_grouping_element() {
  SQLKIT_DEPTH();
  if (at(TokenKind::LParen) && peek(1, TokenKind::RParen)) {
    advance();
    advance();
    return true;
  }
  if (!at(KW_GROUPING) || !peek(1, KW_SETS)) return parse_expr();
  advance();
  advance();
  SQLKIT_TRY(expect(TokenKind::LParen));
  do {
    SQLKIT_TRY(parse_grouping_element());
  } while (accept(TokenKind::Comma));
  return expect(TokenKind::RParen);
}

// WINDOW name AS (spec) | name, ...
bool Parser::parse_window_clause() {
  SQLKIT_TRY(expect(KW_WINDOW));
  while (true) {
    SQLKIT_TRY(parse_ident("a window name"));
    SQLKIT_TRY(expect(KW_AS));
    if (at(TokenKind::LParen)) {
      SQLKIT_TRY(parse_window_spec());
    } else {
      SQLKIT_TRY(parse_ident("a window"));
    }
    if (!accept(TokenKind::Comma)) return true;
  }
}

// ORDER BY ALL [ASC | DESC] | ORDER BY expr [ASC | DESC | USING op] [NULLS FIRST | LAST], ...
bool Parser::parse_order_by() {
  SQLKIT_TRY(expect(KW_ORDER));
  SQLKIT_TRY(expect(KW_BY));
  if (at(KW_ALL) && !peek(1, TokenKind::LParen)) {
    advance();
    if (!accept(KW_ASC)) accept(KW_DESC);
    return true;
  }
  while (true) {
    SQLKIT_TRY(parse_expr());
    if (!accept(KW_ASC) && !accept(KW_DESC) && accept(KW_USING)) {
      if (at(TokenKind::Word) || at(TokenKind::QuotedIdent) || at(TokenKind::Dot) ||
          at(TokenKind::Eof) || at(TokenKind::Comma))
        return fail("an operator");
      advance();
    }
    if (accept(KW_NULLS)) {
      if (!accept(KW_FIRST) && !accept(KW_LAST)) return fail("FIRST or LAST");
    }
    if (!accept(TokenKind::Comma)) return true;
  }
}

// ORDER BY, LIMIT / OFFSET / FETCH, locking, FOR XML/JSON, OPTION (...), in any usual order.
bool Parser::parse_query_trailers() {
  bool has_order = false;
  if (at(KW_ORDER)) {
    SQLKIT_TRY(parse_order_by());
    has_order = true;
  }
  SQLKIT_TRY(parse_limit_clauses(has_order));
  SQLKIT_TRY(parse_locking_clauses());
  SQLKIT_TRY(parse_limit_clauses(has_order));
  if (at(KW_INTO) && !d_.select_into_table) SQLKIT_TRY(parse_into_clause());
  SQLKIT_TRY(parse_option_clause());
  return !d_.pipe_queries || parse_pipe_operators();
}

// LIMIT ..., OFFSET ..., FETCH ..., USING SAMPLE ..., in any order
bool Parser::parse_limit_clauses(bool has_order) {
  while (true) {
    if (at(KW_LIMIT)) {
      SQLKIT_TRY(parse_limit());
    } else if (at(KW_OFFSET)) {
      advance();
      SQLKIT_TRY(parse_expr());
      if (!accept(KW_ROW)) accept(KW_ROWS);
    } else if (at(KW_FETCH) && (peek(1, KW_FIRST) || peek(1, KW_NEXT)) && !peek(2, KW_FROM)) {
      // FETCH NEXT FROM names a cursor: the next statement, after a query without ';'
      SQLKIT_TRY(parse_fetch_first(has_order));
    } else if (at(KW_USING) && peek(1, KW_SAMPLE)) {
      advance();
      advance();
      SQLKIT_TRY(parse_sample_spec());
    } else {
      return true;
    }
  }
}

// LIMIT n | ALL [, m] [PERCENT]
bool Parser::parse_limit() {
  advance();                 // LIMIT
  if (at_limit_percent()) {  // LIMIT 10%: a share of the rows, not a modulo
    pos_ += 2;
    return true;
  }
  if (!accept(KW_ALL)) SQLKIT_TRY(parse_expr());
  if (accept(TokenKind::Comma)) SQLKIT_TRY(parse_expr());
  accept(KW_PERCENT);
  return true;
}

bool Parser::at_limit_percent() const {
  if (!d_.percent_limits || !at(TokenKind::Number) || !peek(1, TokenKind::Percent)) return false;
  const Token& after = tok(2);
  return after.kind == TokenKind::Semicolon || after.kind == TokenKind::Eof ||
         after.kind == TokenKind::RParen || after.keyword == KW_OFFSET;
}

// FETCH FIRST | NEXT [n] [PERCENT] ROW | ROWS ONLY | WITH TIES (the latter after ORDER BY only)
bool Parser::parse_fetch_first(bool has_order) {
  advance();  // FETCH
  advance();  // FIRST / NEXT
  if (!at(KW_ROW) && !at(KW_ROWS)) SQLKIT_TRY(parse_expr(Prec::Add));
  accept(KW_PERCENT);
  if (!accept(KW_ROW) && !accept(KW_ROWS)) return fail("ROW or ROWS");
  if (!accept(KW_WITH)) return expect(KW_ONLY);
  SQLKIT_TRY(expect(KW_TIES));
  return has_order || fail("ORDER BY before FETCH ... WITH TIES");
}

// [method] (args) | n PERCENT | n ROWS | expr [PERCENT | ROWS], then [(...)] [REPEATABLE | SEED
// (n)]
bool Parser::parse_sample_spec() {
  if (at(TokenKind::Word) && !at(TokenKind::LParen) && is_ident(tok()) &&
      peek(1, TokenKind::LParen))
    advance();  // method
  if (at(TokenKind::LParen)) {
    SQLKIT_TRY(parse_bracketed());
  } else if ((at(TokenKind::Number) || at(TokenKind::Parameter)) &&
             (peek(1, KW_PERCENT) || peek(1, TokenKind::Percent) || peek(1, KW_ROWS))) {
    advance();
    advance();
  } else {
    SQLKIT_TRY(parse_expr(Prec::Add));
    if (!accept(KW_PERCENT) && !accept(TokenKind::Percent)) accept(KW_ROWS);
  }
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
  if (accept(KW_REPEATABLE) || accept(KW_SEED)) {
    SQLKIT_TRY(expect(TokenKind::LParen));
    SQLKIT_TRY(parse_expr());
    SQLKIT_TRY(expect(TokenKind::RParen));
  }
  return true;
}

// FOR UPDATE | SHARE ..., FOR READ ONLY, LOCK IN SHARE MODE, FOR XML | JSON | BROWSE ..., in any
// order
bool Parser::parse_locking_clauses() {
  while (true) {
    if (at(KW_FOR) &&
        (peek(1, KW_UPDATE) || peek(1, KW_SHARE) || peek(1, KW_NO) || peek(1, KW_KEY))) {
      SQLKIT_TRY(parse_row_locking());
    } else if (at(KW_LOCK) && peek(1, KW_IN)) {
      advance();
      advance();
      SQLKIT_TRY(expect(KW_SHARE));
      SQLKIT_TRY(expect(KW_MODE));
    } else if (at(KW_FOR) && (peek(1, KW_XML) || peek(1, KW_JSON) || peek(1, KW_BROWSE))) {
      SQLKIT_TRY(parse_for_xml());
    } else if (at(KW_FOR) && peek(1, KW_READ) && peek(2, KW_ONLY)) {
      pos_ += 3;  // FOR READ ONLY: a cursor that never updates
    } else {
      return true;
    }
  }
}

// FOR [NO KEY] UPDATE | [KEY] SHARE [OF t, ...] [NOWAIT | SKIP LOCKED]
bool Parser::parse_row_locking() {
  advance();  // FOR
  if (accept(KW_NO)) SQLKIT_TRY(expect(KW_KEY));
  if (!accept(KW_UPDATE)) {
    accept(KW_KEY);
    SQLKIT_TRY(expect(KW_SHARE));
  }
  if (accept(KW_OF)) {
    SQLKIT_TRY(parse_object_name());
    while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_object_name());
  }
  if (!accept(KW_NOWAIT) && accept(KW_SKIP)) SQLKIT_TRY(expect(KW_LOCKED));
  return true;
}

// FOR XML | JSON | BROWSE mode [, options]: words, commas and groups up to a reserved word
bool Parser::parse_for_xml() {
  advance();  // FOR
  advance();  // XML / JSON / BROWSE
  while (at(TokenKind::Word) || at(TokenKind::Comma) || at(TokenKind::LParen)) {
    if (at(TokenKind::Word) && tok().keyword != KW_NONE && is_reserved(tok().keyword, d_)) break;
    if (at(TokenKind::LParen)) {
      SQLKIT_TRY(parse_bracketed());
    } else {
      advance();
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// FROM

// Whether the parenthesis at token `open` holds a query (a derived table) rather than a
// parenthesized join: ((SELECT ...) UNION (...)) is a query, ((SELECT ...) s JOIN t ON ...) is not.
bool Parser::paren_holds_query(std::uint32_t open, int depth) const {
  std::uint32_t i = open + 1;
  // Past the nesting limit the brackets are read as a join group, whose guard fails the parse.
  if (i >= last_ || depth > kMaxDepth) return false;
  const Token& first = toks_[i];
  if (first.kind == TokenKind::Word &&
      (first.keyword == KW_SELECT || first.keyword == KW_WITH ||
       (first.keyword == KW_VALUES &&
        (!d_.values_row_function || toks_[i + 1].keyword == KW_ROW)) ||
       (first.keyword == KW_FROM && (d_.from_first || d_.pipe_queries)) ||
       ((first.keyword == KW_PIVOT || first.keyword == KW_UNPIVOT ||
         first.keyword == KW_PIVOT_WIDER || first.keyword == KW_PIVOT_LONGER) &&
        d_.pivot_statements &&
        (is_ident(toks_[i + 1]) || toks_[i + 1].kind == TokenKind::LParen ||
         toks_[i + 1].kind == TokenKind::Template)) ||
       (first.keyword == KW_TABLE && d_.table_queries &&  // FROM (TABLE t UNION ...)
        (is_ident(toks_[i + 1]) || toks_[i + 1].kind == TokenKind::Template))))
    return true;
  if (d_.describe_subqueries && i >= pos_ &&
      (first.keyword == KW_SUMMARIZE || first.keyword == KW_DESCRIBE || first.keyword == KW_SHOW))
    return at_query_start(i - pos_);  // FROM (SUMMARIZE t)
  if (first.kind != TokenKind::LParen || !paren_holds_query(i, depth + 1)) return false;
  i = closer_of(i);
  if (i == kNoPartner || i >= last_) return false;
  const Token& next = toks_[i + 1];
  if (next.kind == TokenKind::RParen) return true;
  if (next.kind != TokenKind::Word) return false;
  switch (next.keyword) {
    case KW_UNION:
    case KW_EXCEPT:
    case KW_INTERSECT:
    case KW_MINUS:
    case KW_ORDER:
    case KW_LIMIT:
    case KW_OFFSET:
    case KW_FETCH:
      return true;
    default:
      return false;
  }
}

// item, item, ...: FROM items with their joins
bool Parser::parse_from_list(RelationRole role) {
  SQLKIT_TRY(parse_table_ref(role));
  while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_table_ref(role));
  return true;
}

// factor [join ...]
bool Parser::parse_table_ref(RelationRole role) {
  SQLKIT_DEPTH();
  SQLKIT_TRY(parse_table_factor(role));
  return parse_join_chain(role);
}

// Whether a join starts here: [NATURAL] [LEFT | INNER | ASOF ...] JOIN, CROSS / OUTER APPLY
bool Parser::at_join() const {
  switch (tok().keyword) {
    case KW_JOIN:
    case KW_INNER:
    case KW_LEFT:
    case KW_RIGHT:
    case KW_FULL:
    case KW_CROSS:
    case KW_NATURAL:
    case KW_STRAIGHT_JOIN:
    case KW_ASOF:
    case KW_POSITIONAL:
    case KW_SEMI:
    case KW_ANTI:
      return kind() == TokenKind::Word;
    case KW_OUTER:
      return peek(1, KW_APPLY);
    default:
      return false;
  }
}

// Reads the join keywords up to JOIN or APPLY; `needs_condition` when ON / USING may follow (not
// after NATURAL, CROSS, APPLY or POSITIONAL).
bool Parser::parse_join_type(bool& needs_condition) {
  needs_condition = !accept(KW_NATURAL);
  if (accept(KW_CROSS) || accept(KW_OUTER)) {
    needs_condition = false;
    accept(KW_DIRECTED);
    if (accept(KW_APPLY)) return true;
    return expect(KW_JOIN);
  }
  if (accept(KW_POSITIONAL)) needs_condition = false;

  if (accept(KW_STRAIGHT_JOIN)) return true;
  accept(KW_ASOF);
  if (accept(KW_LEFT) || accept(KW_RIGHT) || accept(KW_FULL)) {
    accept(KW_OUTER);
  } else {
    accept(KW_INNER);
  }
  if (!accept(KW_SEMI)) accept(KW_ANTI);
  accept(KW_DIRECTED);
  // SQL Server join hints: INNER HASH JOIN
  if ((at(KW_HASH) || at(KW_LOOP) || at(KW_MERGE) || at(KW_REMOTE)) && peek(1, KW_JOIN)) advance();
  return expect(KW_JOIN);
}

// join-type JOIN factor [MATCH_CONDITION (cond)] [ON cond | USING (cols)], ...
bool Parser::parse_join_chain(RelationRole role) {
  SQLKIT_DEPTH();
  while (at_join()) {
    bool needs_condition = true;
    const bool cross_join = at(KW_CROSS) && peek(1, KW_JOIN);
    SQLKIT_TRY(parse_join_type(needs_condition));
    SQLKIT_TRY(parse_table_factor(role));
    if (cross_join && d_.cross_join_conditions) SQLKIT_TRY(parse_join_condition());
    if (needs_condition && at_join()) SQLKIT_TRY(parse_join_chain(role));
    if (accept(KW_MATCH_CONDITION)) {  // Snowflake: t1 ASOF JOIN t2 MATCH_CONDITION (a >= b)
      SQLKIT_TRY(expect(TokenKind::LParen));
      SQLKIT_TRY(parse_expr());
      SQLKIT_TRY(expect(TokenKind::RParen));
    }
    if (needs_condition) SQLKIT_TRY(parse_join_condition());
  }
  return true;
}

// [ON cond | USING (cols) [AS alias]]
bool Parser::parse_join_condition() {
  if (accept(KW_ON)) return parse_expr();
  if (!accept(KW_USING)) return true;
  SQLKIT_TRY(parse_paren_ident_list());
  if (accept(KW_AS)) SQLKIT_TRY(parse_ident());
  return true;
}

// A FROM item, then what may follow it (alias, hints, sampling, PIVOT ...).
bool Parser::parse_table_factor(RelationRole role) {
  SQLKIT_DEPTH();
  if (!d_.correlated_array_paths) {
    SQLKIT_TRY(parse_table_primary(role));
    return parse_table_suffixes();
  }
  const std::uint32_t begin = pos_;
  const std::size_t first_relation = data_.relations.size();
  const std::size_t first_alias = aliases_.size();
  SQLKIT_TRY(parse_table_primary(role));
  const std::uint32_t primary_end = pos_;
  SQLKIT_TRY(parse_table_suffixes());
  // The item's range variables: its aliases, or the last part of a table's name without one.
  for (std::size_t a = first_alias; a < aliases_.size(); ++a)
    if (aliases_[a] >= primary_end) range_vars_.push_back({aliases_[a], begin, pos_});
  if (range_vars_.empty() || range_vars_.back().item_begin != begin) {
    if (primary_end == begin + 1 && is_dbt_template(toks_[begin])) {
      range_vars_.push_back({begin, begin, pos_});  // FROM {{ ref('orders') }}, orders.items
    } else if (first_relation < data_.relations.size()) {
      const RelationRecord& rec = data_.relations[first_relation];
      if (rec.first_token == begin && !rec.in_body && rec.kind == RelationKind::Table)
        range_vars_.push_back({rec.last_token, begin, pos_});
    }
  }
  return true;
}

namespace {

// The relation a dbt template in FROM names, as a migrated `FROM {{ ref('orders') }}, orders.items`
// keeps it: the last quoted argument of ref('m') or source('s', 't').
std::string_view template_relation_name(std::string_view text) {
  const std::size_t close = text.find_last_of("'\"");
  if (close == std::string_view::npos || close == 0) return {};
  const std::size_t open = text.find_last_of(text[close], close - 1);
  if (open == std::string_view::npos) return {};
  return text.substr(open + 1, close - open - 1);
}

}  // namespace

bool Parser::names_range_variable(const RangeVariable& var, const Token& first_part) const {
  const Token& name = toks_[var.token];
  if (!is_dbt_template(name)) return same_name(name, first_part);
  const std::string_view part =
      quoted_inner(data_.text(first_part), first_part.kind == TokenKind::QuotedIdent);
  const std::string_view relation = template_relation_name(data_.text(name));
  return !relation.empty() && equals_ignoring_ascii_case(part, relation);
}

// BigQuery's FROM orders AS o, o.items: a name whose first part is a range variable of this FROM
// (or, still unresolved when an enclosing query ends, of that one's) is an array of that row, not
// a table. The relations since `first_relation` are checked against the range variables since
// `first_range`, which then go out of scope.
void Parser::drop_correlated_paths(std::size_t first_relation, std::size_t first_range) {
  if (range_vars_.size() <= first_range) return;
  auto is_path = [this, first_range](const RelationRecord& rec) {
    if (rec.in_body || rec.role != RelationRole::From || rec.kind != RelationKind::Table ||
        rec.first_token == rec.last_token || toks_[rec.first_token + 1].kind != TokenKind::Dot)
      return false;
    for (std::size_t v = first_range; v < range_vars_.size(); ++v) {
      const RangeVariable& var = range_vars_[v];
      const bool own_item = rec.first_token >= var.item_begin && rec.first_token < var.item_end;
      if (!own_item && names_range_variable(var, toks_[rec.first_token])) return true;
    }
    return false;
  };
  auto& relations = data_.relations;
  relations.erase(std::remove_if(relations.begin() + static_cast<std::ptrdiff_t>(first_relation),
                                 relations.end(), is_path),
                  relations.end());
  range_vars_.resize(first_range);
}

// The FROM item itself, told apart by its first token.
// name: before a select item or a FROM item is its alias
bool Parser::at_prefix_alias() const {
  return d_.prefix_aliases && is_ident(tok()) && peek(1, TokenKind::Colon);
}

bool Parser::parse_table_primary(RelationRole role) {
  if (at_prefix_alias()) pos_ += 2;  // FROM o: shop.orders
  switch (kind()) {
    case TokenKind::LParen:
      return paren_holds_query(pos_) ? parse_derived_table() : parse_bracketed_join(role);
    case TokenKind::TempName:
    case TokenKind::Variable:
      return parse_variable_table(role);
    case TokenKind::StageRef:
    case TokenKind::String:
    case TokenKind::Parameter:  // @stage, 'file.csv', $1, with [(options)]
      advance();
      return !at(TokenKind::LParen) || parse_bracketed();
    case TokenKind::LBracket:
      return parse_array_literal(TokenKind::RBracket);
    case TokenKind::LBrace:  // ODBC's { OJ t1 LEFT OUTER JOIN t2 ON ... }
      if (!d_.odbc_join_escapes || !peek(1, KW_OJ)) return fail("a table name");
      pos_ += 2;
      SQLKIT_TRY(parse_table_ref(role));
      return expect(TokenKind::RBrace);
    default:
      break;
  }
  if (d_.double_colon_functions && at(TokenKind::DoubleColon) && peek(2, TokenKind::LParen))
    advance();  // FROM ::fn_helpcollations(), the old form of system table functions
  if (at(KW_LATERAL) &&
      (is_reserved(KW_LATERAL, d_) || opens_operand(1))) {  // FROM lateral: a name
    advance();
    if (at(TokenKind::LParen)) return parse_paren_expr_or_query();
    if (at(KW_VIEW)) return fail("a table function");
  }
  return parse_word_table(role);
}

// (query) as a FROM item
bool Parser::parse_derived_table() {
  bool was_query = false;
  const std::uint32_t start = pos_;
  SQLKIT_TRY(parse_paren_group(was_query));
  if (was_query) return true;
  pos_ = start;
  return fail("a query");
}

// (t1 JOIN t2 ON ...), and (t1, t2) where the dialect allows a list
bool Parser::parse_bracketed_join(RelationRole role) {
  advance();  // (
  SQLKIT_TRY(parse_table_ref(role));
  while (d_.paren_table_lists && accept(TokenKind::Comma)) SQLKIT_TRY(parse_table_ref(role));
  return expect(TokenKind::RParen);
}

// #temp, @table_variable, or an XML method of a variable: FROM @doc.nodes('/r') AS t(c)
bool Parser::parse_variable_table(RelationRole role) {
  if (d_.xml_methods_in_from && peek(1, TokenKind::Dot) && peek(3, TokenKind::LParen)) {
    pos_ += 3;  // an XML method, no table
    return parse_function_args();
  }
  SQLKIT_TRY(parse_relation(role));
  if (at(TokenKind::Dot) && d_.at_variables) return fail("a table name");
  return true;
}

// FROM items that start with a word: ONLY t, VALUES (...), ROWS FROM (...), TABLE (...),
// UNNEST (...), COLLATION FOR (...), a value keyword, a function, or a table name.
bool Parser::parse_word_table(RelationRole role) {
  if (at(KW_ONLY) && d_.table_inheritance) return parse_only_table(role);
  if (at(KW_VALUES) && peek(1, TokenKind::LParen)) return parse_values();
  if ((at(KW_ROWS) && peek(1, KW_FROM)) ||
      (at(KW_COLLATION) && peek(1, KW_FOR) && peek(2, TokenKind::LParen))) {
    advance();  // ROWS FROM (f(), g()); COLLATION FOR (expr) (PostgreSQL)
    advance();
    return parse_bracketed();
  }
  if ((at(KW_TABLE) || at(KW_UNNEST) || at(KW_LATERAL)) && peek(1, TokenKind::LParen)) {
    advance();
    return parse_function_args();
  }
  if (at(TokenKind::Word) && (keyword_info(tok().keyword).flags & KF_VALUE) &&
      is_reserved(tok().keyword, d_)) {  // FROM current_date AS d, localtimestamp(3)
    advance();
    return !at(TokenKind::LParen) || parse_bracketed();
  }
  if (at(KW_DUAL) && is_reserved(KW_DUAL, d_)) {  // FROM DUAL where DUAL is no name: no table
    advance();
    return true;
  }
  if (at(KW_SEMANTIC_VIEW) && d_.semantic_views && peek(1, TokenKind::LParen))
    return parse_semantic_view(role);
  // A template ({{ ref('x') }}, &{db}.s.t) stands where a name stands, with all that may follow a
  // name (hints, inheritance star, arguments), and is never recorded.
  if (is_ident(tok()) || at(TokenKind::Template)) return parse_named_table(role);
  if (!at(TokenKind::Word) || !(keyword_info(tok().keyword).flags & KF_FUNC) ||
      !peek(1, TokenKind::LParen))
    return fail("a table name");
  const std::uint32_t name = pos_;
  advance();  // a function whose name is reserved: OPENROWSET(...), JSON_TABLE(...)
  SQLKIT_TRY(parse_function_args());
  if (at(TokenKind::Dot) && keyword_at(name, KW_OPENDATASOURCE) && d_.rowset_function_targets) {
    while (accept(TokenKind::Dot)) SQLKIT_TRY(parse_name_part_after_dot());
    return true;  // OPENDATASOURCE(...).db.s.t: a remote server's table
  }
  // A word with a form of its own in expressions (FROM cast(...)) computes a value, no rowset.
  if (!has_word_form(toks_[name].keyword) || toks_[name].keyword == KW_JSON_TABLE)
    record_relation(name, name, role, RelationKind::TableFunction);
  return true;
}

// ONLY t | ONLY (t): the table without its inheritance children
bool Parser::parse_only_table(RelationRole role) {
  advance();  // ONLY
  const bool paren = accept(TokenKind::LParen);
  SQLKIT_TRY(parse_relation(role));
  return !paren || expect(TokenKind::RParen);
}

// name [*] (args) | name [(hints)] [*]: a table function or a table
bool Parser::parse_named_table(RelationRole role) {
  const std::uint32_t first = pos_;
  SQLKIT_TRY(parse_object_name("a table name"));
  if (d_.wildcard_table_names && at(TokenKind::Star) && !(tok().flags & TF_SPACE_BEFORE))
    advance();  // FROM ds.events_*
  const std::uint32_t last = pos_ - 1;
  const bool templated = has_template(toks_, first, last);
  const bool old_style_hint = at_old_style_hint();
  if (at(TokenKind::LParen) && !old_style_hint) {
    if (first == last && at_identifier_name(first)) {
      pos_ = first;
      return parse_identifier_name(role);
    }
    if (first == last && keyword_at(first, KW_JSON_TABLE) && d_.sql_json_queries) {
      SQLKIT_TRY(parse_sql_json_args(true));
    } else {
      SQLKIT_TRY(parse_function_args());
    }
    if (at(TokenKind::Dot) && first == last && keyword_at(first, KW_OPENDATASOURCE) &&
        d_.rowset_function_targets) {  // OPENDATASOURCE(...).db.s.t: a remote server's table
      while (accept(TokenKind::Dot)) SQLKIT_TRY(parse_name_part_after_dot());
      return true;
    }
    const bool xml_nodes = d_.xml_methods_in_from && last > first && keyword_at(last, KW_NODES);
    if (!templated && !xml_nodes)  // t.doc.nodes('/r') is an XML method, no function
      record_relation(first, last, role, RelationKind::TableFunction);
    return true;
  }
  const bool dual = first == last && keyword_at(first, KW_DUAL);
  if (!templated && !dual) record_relation(first, last, role, RelationKind::Table);
  if (old_style_hint) SQLKIT_TRY(parse_bracketed());
  if (at(TokenKind::Star) && d_.table_inheritance) advance();  // t* (inheritance)
  return true;
}

// SQL Server's hint list without WITH: FROM t (NOLOCK), FROM t (INDEX(ix), UPDLOCK).
bool Parser::at_old_style_hint() const {
  return d_.table_hints && at(TokenKind::LParen) && peek(1, TokenKind::Word) &&
         (keyword_info(tok(1).keyword).flags & KF_TABLE_HINT);
}

// Everything that may follow a FROM item: time travel, sampling, alias, hints, PIVOT, WITH
// ORDINALITY, WITH OFFSET.
bool Parser::parse_table_suffixes() {
  bool aliased = false;
  while (true) {
    if (at(KW_FOR) && (peek(1, KW_SYSTEM_TIME) || (peek(1, KW_PATH) && d_.graph_tables))) {
      if (peek(1, KW_PATH)) {
        pos_ += 2;  // FROM friends FOR PATH AS f: the edges of a SHORTEST_PATH pattern
      } else {
        SQLKIT_TRY(parse_system_time());
      }
    } else if ((at(KW_AT) || at(KW_BEFORE) || at(KW_CHANGES) || at(KW_PARTITION)) &&
               peek(1, TokenKind::LParen)) {
      const bool time_travel = at(KW_AT) || at(KW_BEFORE);
      advance();  // Snowflake's time travel and changes; MySQL's PARTITION (p1, p2)
      SQLKIT_TRY(parse_bracketed());
      if (time_travel && at(KW_END) && peek(1, TokenKind::LParen)) {
        advance();  // CHANGES (...) AT (...) END (...): the end of the interval
        SQLKIT_TRY(parse_bracketed());
      }
    } else if (at(KW_RESAMPLE) && d_.resample_clause && peek(1, TokenKind::LParen)) {
      SQLKIT_TRY(parse_resample());
    } else if (at(KW_TABLESAMPLE) || (at(KW_SAMPLE) && d_.sample_clause) ||
               (at(KW_USING) && peek(1, KW_SAMPLE))) {
      SQLKIT_TRY(parse_table_sample());
    } else if ((at(KW_PIVOT) || at(KW_UNPIVOT) || at(KW_MATCH_RECOGNIZE)) &&
               (peek(1, TokenKind::LParen) || peek(1, KW_INCLUDE) || peek(1, KW_EXCLUDE))) {
      SQLKIT_TRY(at(KW_MATCH_RECOGNIZE) ? parse_match_recognize() : parse_pivot());
      aliased = false;
    } else if (at_table_hints()) {
      SQLKIT_TRY(parse_table_hints());
    } else if (at(KW_WITH) && peek(1, KW_ORDINALITY)) {  // after a table function
      advance();
      advance();
    } else if (at(KW_WITH) && peek(1, KW_OFFSET) && d_.unnest_offsets) {  // [[AS] alias]
      advance();
      advance();
      SQLKIT_TRY(parse_optional_alias(false));
    } else if ((at(KW_USE) || at(KW_FORCE) || at(KW_IGNORE)) &&
               (peek(1, KW_INDEX) || peek(1, KW_KEY))) {
      SQLKIT_TRY(parse_index_hint());
    } else if (!aliased && (at(KW_AS) || is_alias_candidate(0) || at(TokenKind::TempName))) {
      SQLKIT_TRY(parse_optional_alias(true));
      aliased = true;
    } else {
      return true;
    }
  }
}

// SEMANTIC_VIEW(view {METRICS | FACTS | DIMENSIONS} expr [AS a], ... [WHERE cond]): the view is
// a relation like a table's name
bool Parser::parse_semantic_view(RelationRole role) {
  advance();  // SEMANTIC_VIEW
  advance();  // (
  SQLKIT_TRY(parse_relation(role, "a semantic view name"));
  auto at_clause = [this] { return at(KW_METRICS) || at(KW_FACTS) || at(KW_DIMENSIONS); };
  while (at_clause()) {
    advance();
    do {
      SQLKIT_TRY(parse_expr());
      if (!at_clause()) SQLKIT_TRY(parse_optional_alias(false));
    } while (accept(TokenKind::Comma));
  }
  if (accept(KW_WHERE)) SQLKIT_TRY(parse_expr());
  return expect(TokenKind::RParen);
}

// RESAMPLE (USING col INCREMENT BY step [PARTITION BY cols] [METADATA_COLUMNS f() [AS a], ...])
bool Parser::parse_resample() {
  advance();  // RESAMPLE
  advance();  // (
  SQLKIT_TRY(expect(KW_USING));
  SQLKIT_TRY(parse_expr());
  SQLKIT_TRY(expect(KW_INCREMENT));
  SQLKIT_TRY(expect(KW_BY));
  SQLKIT_TRY(parse_expr());
  if (accept(KW_PARTITION)) {
    SQLKIT_TRY(expect(KW_BY));
    SQLKIT_TRY(parse_expr_list());
  }
  if (accept(KW_METADATA_COLUMNS)) {
    do {
      SQLKIT_TRY(parse_expr());
      SQLKIT_TRY(parse_optional_alias(false));
    } while (accept(TokenKind::Comma));
  }
  return expect(TokenKind::RParen);
}

// FOR SYSTEM_TIME AS OF t | ALL | BETWEEN a AND b | FROM a TO b | CONTAINED IN (a, b)
bool Parser::parse_system_time() {
  advance();  // FOR
  advance();  // SYSTEM_TIME
  if (accept(KW_AS)) {
    SQLKIT_TRY(expect(KW_OF));
    return parse_expr();
  }
  if (accept(KW_ALL)) return true;
  if (accept(KW_BETWEEN)) {
    SQLKIT_TRY(parse_expr(tighter(Prec::Like)));
    SQLKIT_TRY(expect(KW_AND));
    return parse_expr(tighter(Prec::Like));
  }
  if (accept(KW_FROM)) {
    SQLKIT_TRY(parse_expr(tighter(Prec::Like)));
    SQLKIT_TRY(expect(KW_TO));
    return parse_expr(tighter(Prec::Like));
  }
  if (!accept(KW_CONTAINED)) return fail("AS OF");
  SQLKIT_TRY(expect(KW_IN));
  return parse_bracketed();
}

// TABLESAMPLE | SAMPLE | USING SAMPLE [BERNOULLI | SYSTEM | ROW | BLOCK] spec
bool Parser::parse_table_sample() {
  if (at(KW_USING)) advance();
  advance();  // TABLESAMPLE / SAMPLE
  if (at(TokenKind::Word) && !peek(1, TokenKind::Percent) && !at(TokenKind::Number))
    advance();  // the method
  return parse_sample_spec();
}

// PIVOT | UNPIVOT [INCLUDE | EXCLUDE NULLS] (...)
bool Parser::parse_pivot() {
  if (at(KW_MATCH_RECOGNIZE)) return parse_match_recognize();
  advance();
  if (accept(KW_INCLUDE) || accept(KW_EXCLUDE)) SQLKIT_TRY(expect(KW_NULLS));
  return parse_bracketed();
}

// MATCH_RECOGNIZE ([PARTITION BY ...] [ORDER BY ...] [MEASURES expr [AS] name, ...]
// [ONE ROW | ALL ROWS PER MATCH [...]] [AFTER MATCH SKIP ...] PATTERN (...) [SUBSET ...]
// DEFINE name AS cond, ...)
bool Parser::parse_match_recognize() {
  SQLKIT_DEPTH();
  advance();  // MATCH_RECOGNIZE
  SQLKIT_TRY(expect(TokenKind::LParen));
  if (accept(KW_PARTITION)) {
    SQLKIT_TRY(expect(KW_BY));
    SQLKIT_TRY(parse_expr_list());
  }
  if (at(KW_ORDER)) SQLKIT_TRY(parse_order_by());
  if (accept(KW_MEASURES)) {
    do {
      if (!accept(KW_RUNNING)) accept(KW_FINAL);
      SQLKIT_TRY(parse_expr());
      accept(KW_AS);
      SQLKIT_TRY(parse_ident("a measure name"));
    } while (accept(TokenKind::Comma));
  }
  SQLKIT_TRY(parse_rows_per_match());
  if (accept(KW_AFTER)) SQLKIT_TRY(parse_after_match_skip());
  if (!accept(KW_INITIAL)) accept(KW_SEEK);
  SQLKIT_TRY(expect(KW_PATTERN));
  SQLKIT_TRY(parse_row_pattern());
  if (accept(KW_SUBSET)) {
    do {
      SQLKIT_TRY(parse_ident("a pattern variable"));
      SQLKIT_TRY(expect(TokenKind::Eq));
      SQLKIT_TRY(parse_paren_ident_list());
    } while (accept(TokenKind::Comma));
  }
  SQLKIT_TRY(expect(KW_DEFINE));
  do {
    SQLKIT_TRY(parse_ident("a pattern variable"));
    SQLKIT_TRY(expect(KW_AS));
    SQLKIT_TRY(parse_expr());
  } while (accept(TokenKind::Comma));
  return expect(TokenKind::RParen);
}

// ONE ROW PER MATCH | ALL ROWS PER MATCH [SHOW | OMIT EMPTY MATCHES | WITH UNMATCHED ROWS]
bool Parser::parse_rows_per_match() {
  const bool all = at(KW_ALL);
  if (!(at(KW_ONE) && peek(1, KW_ROW)) && !(all && peek(1, KW_ROWS))) return true;
  pos_ += 2;
  SQLKIT_TRY(expect(KW_PER));
  SQLKIT_TRY(expect(KW_MATCH));
  if (!all) return true;
  if (accept(KW_SHOW) || accept(KW_OMIT)) {
    SQLKIT_TRY(expect(KW_EMPTY));
    return expect(KW_MATCHES);
  }
  if (!accept(KW_WITH)) return true;
  SQLKIT_TRY(expect(KW_UNMATCHED));
  return expect(KW_ROWS);
}

// (AFTER) MATCH SKIP PAST LAST ROW | TO NEXT ROW | TO [FIRST | LAST] variable
bool Parser::parse_after_match_skip() {
  SQLKIT_TRY(expect(KW_MATCH));
  SQLKIT_TRY(expect(KW_SKIP));
  if (accept(KW_PAST)) {
    SQLKIT_TRY(expect(KW_LAST));
    return expect(KW_ROW);
  }
  SQLKIT_TRY(expect(KW_TO));
  if (accept(KW_NEXT)) return expect(KW_ROW);
  if (!accept(KW_FIRST)) accept(KW_LAST);
  return parse_ident("a pattern variable");
}

// (a b+ (c | d)*? {- e -} f{2,3} ^ $, PERMUTE(a, b)): a regular expression over pattern variables
bool Parser::parse_row_pattern() {
  SQLKIT_TRY(expect(TokenKind::LParen));
  for (std::uint32_t depth = 1; depth > 0;) {
    switch (kind()) {
      case TokenKind::LParen:
        ++depth;
        break;
      case TokenKind::RParen:
        --depth;
        break;
      case TokenKind::Word:
      case TokenKind::QuotedIdent:
      case TokenKind::Number:
      case TokenKind::Comma:
      case TokenKind::Pipe:
      case TokenKind::Star:
      case TokenKind::Plus:
      case TokenKind::Minus:
      case TokenKind::Question:
      case TokenKind::Caret:
      case TokenKind::LBrace:
      case TokenKind::RBrace:
      case TokenKind::Operator:
        break;
      default:  // $ anchors the end of the partition; ? where it reads as a parameter
        if (data_.text(tok()) != "$" && data_.text(tok()) != "?") return fail("a row pattern");
    }
    advance();
  }
  return true;
}

// USE | FORCE | IGNORE INDEX | KEY [FOR JOIN | FOR ORDER BY | FOR GROUP BY] (indexes) (MySQL)
bool Parser::parse_index_hint() {
  advance();
  advance();
  if (accept(KW_FOR) && !accept(KW_JOIN) && (accept(KW_ORDER) || accept(KW_GROUP)))
    SQLKIT_TRY(expect(KW_BY));
  return parse_bracketed();
}

// VALUES [ROW] (expr, ...) | expr, ...
bool Parser::parse_values() {
  SQLKIT_TRY(expect(KW_VALUES));
  while (true) {
    accept(KW_ROW);
    if (at(TokenKind::LParen)) {
      advance();
      if (!at(TokenKind::RParen)) {
        while (true) {
          SQLKIT_TRY(parse_expr());
          if (!accept(TokenKind::Comma)) break;
        }
      }
      SQLKIT_TRY(expect(TokenKind::RParen));
    } else {
      SQLKIT_TRY(parse_expr());
    }
    if (!accept(TokenKind::Comma)) return true;
    if (d_.values_trailing_comma && (at(TokenKind::RParen) || at_statement_end())) return true;
  }
}

// DuckDB: FROM t [SELECT ...] [WHERE ...]; where pipes follow, FROM t alone
bool Parser::parse_from_first_query() {
  const std::size_t first_relation = data_.relations.size();
  const std::size_t first_range = range_vars_.size();
  SQLKIT_TRY(expect(KW_FROM));
  SQLKIT_TRY(parse_from_list(RelationRole::From));
  if (d_.from_first) {
    if (accept(KW_SELECT)) {
      if (!accept(KW_DISTINCT)) accept(KW_ALL);
      SQLKIT_TRY(parse_select_items());
    }
    SQLKIT_TRY(parse_select_clauses());
  }
  drop_correlated_paths(first_relation, first_range);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Pipe syntax: query |> operator ... |> operator

// |> operator |> operator ...: each pipe works on the table the query so far returns
bool Parser::parse_pipe_operators() {
  while (at(TokenKind::PipeArrow)) SQLKIT_TRY(parse_pipe_operator());
  return true;
}

// One operator after |> (a token only where the dialect has pipes).
bool Parser::parse_pipe_operator() {
  advance();  // |>
  switch (kind() == TokenKind::Word ? tok().keyword : KW_NONE) {
    case KW_SELECT:
      advance();
      SQLKIT_TRY(parse_select_modifiers());
      return parse_select_items();
    case KW_EXTEND:
    case KW_WINDOW:
      advance();
      return parse_select_items();
    case KW_SET:
      advance();
      return parse_assignments();
    case KW_DROP:
    case KW_RENAME:
      return parse_pipe_columns();
    case KW_AS:
      advance();
      return parse_ident("an alias");
    case KW_WHERE:
      advance();
      return parse_expr();
    case KW_DISTINCT:
      advance();
      return true;
    case KW_ORDER:
      return parse_order_by();
    case KW_LIMIT:
      SQLKIT_TRY(parse_limit());
      if (!accept(KW_OFFSET)) return true;
      return parse_expr();
    case KW_AGGREGATE:
      return parse_pipe_aggregate();
    case KW_UNION:
    case KW_INTERSECT:
    case KW_EXCEPT:
      return parse_pipe_set_operation();
    case KW_CALL:
      return parse_pipe_call();
    case KW_TABLESAMPLE:
      return parse_table_sample();
    case KW_WITH:
      return parse_with_clause();
    case KW_PIVOT:
    case KW_UNPIVOT:
      SQLKIT_TRY(parse_pivot());
      return parse_optional_alias(false);
    case KW_MATCH_RECOGNIZE:
      SQLKIT_TRY(parse_match_recognize());
      return parse_optional_alias(false);
    default:
      if (!at_join()) return fail("a pipe operator");
      return parse_join_chain(RelationRole::From);
  }
}

// DROP col, ... | RENAME col [AS] new, ...
bool Parser::parse_pipe_columns() {
  const bool rename = at(KW_RENAME);
  advance();
  do {
    SQLKIT_TRY(parse_object_name("a column"));
    if (!rename) continue;
    accept(KW_AS);
    SQLKIT_TRY(parse_ident("a column"));
  } while (accept(TokenKind::Comma));
  return true;
}

// AGGREGATE [expr [AS alias] [ASC | DESC], ...] [GROUP [AND ORDER] BY expr [AS alias] [ASC |
// DESC], ...]
bool Parser::parse_pipe_aggregate() {
  advance();  // AGGREGATE
  auto items = [this] {
    do {
      SQLKIT_TRY(parse_select_item());
      if (!accept(KW_ASC)) accept(KW_DESC);
      if (accept(KW_NULLS) && !accept(KW_FIRST)) SQLKIT_TRY(expect(KW_LAST));
    } while (accept(TokenKind::Comma));
    return true;
  };
  if (!at(KW_GROUP) && !at_statement_end() && !at(TokenKind::PipeArrow) && !at(TokenKind::RParen))
    SQLKIT_TRY(items());
  if (!accept(KW_GROUP)) return true;
  if (accept(KW_AND)) SQLKIT_TRY(expect(KW_ORDER));
  SQLKIT_TRY(expect(KW_BY));
  return items();
}

// UNION | INTERSECT | EXCEPT [ALL | DISTINCT] [BY NAME | CORRESPONDING] (query), ...
bool Parser::parse_pipe_set_operation() {
  advance();
  if (!accept(KW_ALL)) accept(KW_DISTINCT);
  if (at(KW_BY) && peek(1, KW_NAME)) pos_ += 2;
  accept(KW_CORRESPONDING);
  do {
    bool was_query = false;
    SQLKIT_TRY(parse_paren_group(was_query));
    if (!was_query) return fail("a query");
  } while (accept(TokenKind::Comma));
  return true;
}

// CALL tvf(args) [[AS] alias]: a table function over the table so far
bool Parser::parse_pipe_call() {
  advance();  // CALL
  const std::uint32_t first = pos_;
  SQLKIT_TRY(parse_object_name("a table function"));
  const std::uint32_t last = pos_ - 1;
  if (!at(TokenKind::LParen)) return fail("(");
  SQLKIT_TRY(parse_function_args());
  if (!has_template(toks_, first, last))
    record_relation(first, last, RelationRole::From, RelationKind::TableFunction);
  return parse_optional_alias(false);
}

}  // namespace sqlkit
