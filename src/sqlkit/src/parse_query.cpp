// Queries: WITH lists and their scopes, set operations, SELECT and its clauses, FROM items and
// joins, VALUES, ORDER BY / LIMIT / FETCH and locking clauses.

#include "parser.h"

namespace sqlkit {

// ---------------------------------------------------------------------------------------------
// CTE scopes

// Opens the scope of the WITH list starting at the current token (just after WITH [RECURSIVE]):
// a quick scan collects every CTE name first, so that all of them are visible in every body and
// in the main query.
std::uint32_t Parser::open_cte_scope() {
  CteScope scope;
  scope.parent = scope_;
  scope.first_name = static_cast<std::uint32_t>(data_.cte_names.size());
  std::uint32_t i = pos_;
  while (i < last_) {
    const Token& name = toks_[i];
    if (name.kind != TokenKind::Word && name.kind != TokenKind::QuotedIdent) break;
    data_.cte_names.push_back(i);
    ++scope.name_count;
    ++i;
    // Up to the body: skip (columns), AS, [NOT] MATERIALIZED, USING KEY (...).
    int depth = 0;
    bool body_done = false;
    while (i < last_ && !body_done) {
      const TokenKind k = toks_[i].kind;
      if (k == TokenKind::LParen) {
        ++depth;
      } else if (k == TokenKind::RParen) {
        if (--depth == 0 && i > 0) {
          // The body closes when the paren group followed AS (or MATERIALIZED).
          body_done = false;
        }
        if (depth < 0) break;
      } else if (depth == 0 && (k == TokenKind::Comma || k == TokenKind::Semicolon)) {
        break;
      } else if (depth == 0 && k == TokenKind::Word &&
                 (toks_[i].keyword == KW_SELECT || toks_[i].keyword == KW_INSERT ||
                  toks_[i].keyword == KW_UPDATE || toks_[i].keyword == KW_DELETE ||
                  toks_[i].keyword == KW_MERGE)) {
        break;
      }
      ++i;
    }
    if (i >= last_ || toks_[i].kind != TokenKind::Comma) break;
    ++i;
  }
  data_.scopes.push_back(scope);
  return static_cast<std::uint32_t>(data_.scopes.size() - 1);
}

bool Parser::is_visible_cte(std::uint32_t name_token) const {
  if (scope_ == kNoScope) return false;
  const std::string name = unquote_identifier(data_.text(toks_[name_token]));
  for (std::uint32_t s = scope_; s != kNoScope; s = data_.scopes[s].parent) {
    const CteScope& scope = data_.scopes[s];
    for (std::uint32_t n = 0; n < scope.name_count; ++n) {
      const std::string cte =
          unquote_identifier(data_.text(toks_[data_.cte_names[scope.first_name + n]]));
      if (cte.size() != name.size()) continue;
      bool same = true;
      for (std::size_t c = 0; c < cte.size() && same; ++c) {
        char a = cte[c], b = name[c];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
        same = a == b;
      }
      if (same) return true;
    }
  }
  return false;
}

// WITH [RECURSIVE] name [(cols)] AS [[NOT] MATERIALIZED] (statement) [SEARCH ...] [CYCLE ...], ...
// Leaves scope_ at the new scope; the caller restores it after the statement it governs.
bool Parser::parse_with_clause() {
  SQLKIT_TRY(expect(KW_WITH));
  accept(KW_RECURSIVE);
  scope_ = open_cte_scope();
  if (at_word("XMLNAMESPACES") && peek(1, TokenKind::LParen)) {  // ('uri' AS p, DEFAULT 'uri')
    advance();
    SQLKIT_TRY(parse_bracketed());
    if (!accept(TokenKind::Comma)) return true;
  }
  while (true) {
    SQLKIT_TRY(parse_ident("a common table expression name"));
    if (at(TokenKind::LParen)) SQLKIT_TRY(parse_paren_ident_list());
    if (accept(KW_USING)) {  // DuckDB: USING KEY (cols)
      SQLKIT_TRY(expect(KW_KEY));
      SQLKIT_TRY(parse_paren_ident_list());
    }
    SQLKIT_TRY(expect(KW_AS));
    if (accept(KW_NOT)) {
      SQLKIT_TRY(expect(KW_MATERIALIZED));
    } else {
      accept(KW_MATERIALIZED);
    }
    SQLKIT_TRY(expect(TokenKind::LParen));
    if (at(KW_INSERT) || at(KW_UPDATE) || at(KW_DELETE) || at(KW_MERGE)) {
      SQLKIT_TRY(parse_statement_body());
    } else {
      SQLKIT_TRY(parse_query());
    }
    SQLKIT_TRY(expect(TokenKind::RParen));
    if (at_word("SEARCH")) {
      advance();
      if (!accept_word("DEPTH"))
        SQLKIT_TRY(accept_word("BREADTH") ? true : fail("DEPTH or BREADTH"));
      SQLKIT_TRY(expect(KW_FIRST));
      SQLKIT_TRY(expect(KW_BY));
      SQLKIT_TRY(parse_expr_list());
      SQLKIT_TRY(expect(KW_SET));
      SQLKIT_TRY(parse_ident());
    }
    if (accept(KW_CYCLE)) {
      SQLKIT_TRY(parse_expr_list());
      SQLKIT_TRY(expect(KW_SET));
      SQLKIT_TRY(parse_ident());
      if (accept(KW_TO)) {
        SQLKIT_TRY(parse_expr(Prec::Add));
        SQLKIT_TRY(expect(KW_DEFAULT));
        SQLKIT_TRY(parse_expr(Prec::Add));
      }
      SQLKIT_TRY(expect(KW_USING));
      SQLKIT_TRY(parse_ident());
    }
    if (!accept(TokenKind::Comma)) break;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Query structure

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
    if (at_word("CORRESPONDING")) advance();
    SQLKIT_TRY(parse_query_term());
  }
  return parse_query_trailers();
}

bool Parser::parse_query_body() {
  SQLKIT_TRY(parse_query_term());
  return parse_query_rest();
}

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
      if (at(TokenKind::Word) && d_.table_queries) {
        advance();
        accept(KW_ONLY);
        SQLKIT_TRY(parse_relation(RelationRole::From));
        accept(TokenKind::Star);
        return true;
      }
      break;
    case KW_FROM:
      if (at(TokenKind::Word) && d_.from_first) return parse_from_first_query();
      break;
    case KW_WITH:
      if (at(TokenKind::Word)) return parse_query();
      break;
    default:
      break;
  }
  if (at(TokenKind::LParen)) {
    bool was_query = false;
    SQLKIT_TRY(parse_paren_group(was_query));
    if (!was_query) return fail("a query");
    return true;
  }
  return fail("SELECT");
}

bool Parser::parse_select() {
  SQLKIT_TRY(expect(KW_SELECT));
  // Modifiers.
  while (true) {
    if (at(KW_DISTINCT)) {
      advance();
      if (at(KW_ON) && peek(1, TokenKind::LParen)) {
        advance();
        advance();
        SQLKIT_TRY(parse_expr_list());
        SQLKIT_TRY(expect(TokenKind::RParen));
      }
      continue;
    }
    if (at(KW_ALL) || at_word("DISTINCTROW") || at(KW_HIGH_PRIORITY) || at(KW_STRAIGHT_JOIN) ||
        at_word("SQL_CALC_FOUND_ROWS") || at_word("SQL_NO_CACHE") || at_word("SQL_CACHE") ||
        at_word("SQL_SMALL_RESULT") || at_word("SQL_BIG_RESULT") || at_word("SQL_BUFFER_RESULT")) {
      advance();
      continue;
    }
    if (at(KW_TOP) && d_.select_top) {
      SQLKIT_TRY(parse_top());
      continue;
    }
    if (at(KW_AS) && (peek(1, KW_STRUCT) || peek(1, KW_VALUE))) {
      advance();
      advance();
      continue;
    }
    break;
  }
  const bool empty_list =
      d_.empty_select_list &&
      (at(KW_FROM) || at(KW_INTO) || at_statement_end() || at(TokenKind::RParen) || at(KW_WHERE) ||
       at(KW_UNION) || at(KW_EXCEPT) || at(KW_INTERSECT));
  if (!empty_list) SQLKIT_TRY(parse_select_items());
  if (at(KW_INTO)) SQLKIT_TRY(parse_into_clause());
  if (accept(KW_FROM)) SQLKIT_TRY(parse_from_list(RelationRole::From));
  return parse_select_clauses();
}

// The clauses of a SELECT after FROM.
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
      accept_word("NOCYCLE");
      SQLKIT_TRY(parse_expr());
    }
  }
  return true;
}

bool Parser::parse_select_items() {
  SQLKIT_TRY(parse_select_item());
  while (accept(TokenKind::Comma)) {
    if (d_.trailing_commas && (at(KW_FROM) || at_statement_end() || at(TokenKind::RParen))) break;
    SQLKIT_TRY(parse_select_item());
  }
  return true;
}

bool Parser::parse_select_item() {
  if (at(TokenKind::Star)) {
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

// * EXCEPT (a), * EXCLUDE (a), * REPLACE (x AS a), * RENAME (a AS b), * ILIKE '...'
bool Parser::parse_star_modifiers() {
  while (true) {
    if (at(KW_EXCEPT) || at(KW_EXCLUDE)) {
      advance();
      if (at(TokenKind::LParen)) {
        SQLKIT_TRY(parse_bracketed());
      } else {
        SQLKIT_TRY(parse_object_name());
      }
      continue;
    }
    if ((at(KW_REPLACE) || at(KW_RENAME)) && peek(1, TokenKind::LParen)) {
      advance();
      SQLKIT_TRY(parse_bracketed());
      continue;
    }
    if (at(KW_ILIKE) && peek(1, TokenKind::String)) {
      advance();
      advance();
      continue;
    }
    return true;
  }
}

// INTO target: a new table (SQL Server, PostgreSQL) or variables / files (MySQL, BigQuery).
bool Parser::parse_into_clause() {
  SQLKIT_TRY(expect(KW_INTO));
  if (d_.select_into_table) {
    if (!accept(KW_TEMPORARY) && !accept(KW_TEMP)) accept(KW_UNLOGGED);
    accept(KW_TABLE);
    return parse_relation(RelationRole::SelectInto);
  }
  if (accept_word("OUTFILE") || accept_word("DUMPFILE")) {
    SQLKIT_TRY(expect(TokenKind::String));
    while (!at_statement_end() && !at(TokenKind::RParen) && !at(KW_FROM) && !at(KW_FOR) &&
           !at(KW_LOCK) && !at(KW_UNION))
      advance();
    return true;
  }
  while (true) {
    if (at(TokenKind::Variable) || at(TokenKind::Parameter)) {
      advance();
    } else {
      SQLKIT_TRY(parse_object_name("a variable"));
    }
    if (!accept(TokenKind::Comma)) return true;
  }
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
  if (at(KW_WITH) && (peek(1, KW_TIES) || peek_word(1, "APPROXIMATE"))) {
    advance();
    advance();
  }
  return true;
}

bool Parser::parse_group_by() {
  advance();  // GROUP
  advance();  // BY
  if (!accept(KW_ALL)) accept(KW_DISTINCT);
  if (at_statement_end() || at(TokenKind::RParen)) return true;  // GROUP BY ALL
  auto element = [&](auto& self) -> bool {
    DepthGuard depth_guard(*this);
    if (!depth_guard.ok()) return fail("less nesting");
    if (at(TokenKind::LParen) && peek(1, TokenKind::RParen)) {
      advance();
      advance();
      return true;
    }
    if (at(KW_GROUPING) && peek(1, KW_SETS)) {
      advance();
      advance();
      SQLKIT_TRY(expect(TokenKind::LParen));
      while (true) {
        SQLKIT_TRY(self(self));
        if (!accept(TokenKind::Comma)) break;
      }
      return expect(TokenKind::RParen);
    }
    return parse_expr();
  };
  if (at(KW_HAVING) || at(KW_ORDER) || at(KW_LIMIT) || at(KW_QUALIFY) || at(KW_WINDOW)) return true;
  while (true) {
    SQLKIT_TRY(element(element));
    if (!accept(TokenKind::Comma)) break;
  }
  if (at(KW_WITH) && (peek(1, KW_ROLLUP) || peek(1, KW_CUBE))) {
    advance();
    advance();
  }
  return true;
}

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
  if (at(KW_OPTION) && peek(1, TokenKind::LParen)) {
    advance();
    SQLKIT_TRY(parse_bracketed());
  }
  return true;
}

bool Parser::parse_limit_clauses(bool has_order) {
  while (true) {
    if (at(KW_LIMIT)) {
      advance();
      if (!accept(KW_ALL)) SQLKIT_TRY(parse_expr());
      if (accept(TokenKind::Comma)) SQLKIT_TRY(parse_expr());
      if (accept(KW_PERCENT)) {
      }
      if (at(KW_OFFSET)) continue;
      continue;
    }
    if (at(KW_OFFSET)) {
      advance();
      SQLKIT_TRY(parse_expr());
      if (!accept(KW_ROW)) accept(KW_ROWS);
      continue;
    }
    if (at(KW_FETCH) && (peek(1, KW_FIRST) || peek(1, KW_NEXT))) {
      advance();
      advance();
      if (!at(KW_ROW) && !at(KW_ROWS)) SQLKIT_TRY(parse_expr(Prec::Add));
      accept(KW_PERCENT);
      if (!accept(KW_ROW) && !accept(KW_ROWS)) return fail("ROW or ROWS");
      if (accept(KW_WITH)) {
        SQLKIT_TRY(expect(KW_TIES));
        if (!has_order) return fail("ORDER BY before FETCH ... WITH TIES");
      } else {
        SQLKIT_TRY(expect(KW_ONLY));
      }
      continue;
    }
    if (at(KW_USING) && peek(1, KW_SAMPLE)) {
      advance();
      advance();
      SQLKIT_TRY(parse_sample_spec());
      continue;
    }
    return true;
  }
}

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
  if (accept(KW_REPEATABLE) || accept_word("SEED")) {
    SQLKIT_TRY(expect(TokenKind::LParen));
    SQLKIT_TRY(parse_expr());
    SQLKIT_TRY(expect(TokenKind::RParen));
  }
  return true;
}

bool Parser::parse_locking_clauses() {
  while (true) {
    if (at(KW_FOR) &&
        (peek(1, KW_UPDATE) || peek(1, KW_SHARE) || peek(1, KW_NO) || peek(1, KW_KEY))) {
      advance();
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
      continue;
    }
    if (at(KW_LOCK) && peek(1, KW_IN)) {
      advance();
      advance();
      SQLKIT_TRY(expect(KW_SHARE));
      SQLKIT_TRY(expect(KW_MODE));
      continue;
    }
    if (at(KW_FOR) &&
        (peek_word(1, "XML") || peek_word(1, "JSON") || peek(1, KW_JSON) || peek(1, KW_BROWSE))) {
      advance();
      advance();
      while (at(TokenKind::Word) || at(TokenKind::Comma) || at(TokenKind::LParen)) {
        if (at(TokenKind::Word) && tok().keyword != KW_NONE && is_reserved(tok().keyword, d_))
          break;
        if (at(TokenKind::LParen)) {
          SQLKIT_TRY(parse_bracketed());
        } else {
          advance();
        }
      }
      continue;
    }
    return true;
  }
}

// ---------------------------------------------------------------------------------------------
// FROM

// Whether the parenthesis at token `open` holds a query (a derived table) rather than a
// parenthesized join: ((SELECT ...) UNION (...)) is a query, ((SELECT ...) s JOIN t ON ...) is not.
bool Parser::paren_holds_query(std::uint32_t open) const {
  std::uint32_t i = open + 1;
  if (i >= last_) return false;
  const Token& first = toks_[i];
  if (first.kind == TokenKind::Word &&
      (first.keyword == KW_SELECT || first.keyword == KW_WITH ||
       (first.keyword == KW_VALUES && !d_.values_row_function) ||
       (first.keyword == KW_FROM && d_.from_first) ||
       (first.keyword == KW_TABLE && d_.table_queries &&  // FROM (TABLE t UNION ...)
        (is_ident(toks_[i + 1]) || toks_[i + 1].kind == TokenKind::Template))))
    return true;
  if (first.kind != TokenKind::LParen || !paren_holds_query(i)) return false;
  int depth = 0;
  for (; i < last_; ++i) {
    if (toks_[i].kind == TokenKind::LParen) ++depth;
    if (toks_[i].kind == TokenKind::RParen && --depth == 0) break;
  }
  if (i >= last_) return false;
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

bool Parser::parse_from_list(RelationRole role) {
  SQLKIT_TRY(parse_table_ref(role));
  while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_table_ref(role));
  return true;
}

bool Parser::parse_table_ref(RelationRole role) {
  SQLKIT_DEPTH();
  SQLKIT_TRY(parse_table_factor(role));
  return parse_join_chain(role);
}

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

// Reads the join keywords up to JOIN or APPLY; true in `needs_condition` when ON/USING may follow.
bool Parser::parse_join_type() {
  join_needs_condition_ = true;
  if (accept(KW_NATURAL)) join_needs_condition_ = false;
  if (accept(KW_CROSS) || accept(KW_OUTER)) {
    join_needs_condition_ = false;
    accept_word("DIRECTED");
    if (accept(KW_APPLY)) return true;
    return expect(KW_JOIN);
  }
  if (accept(KW_POSITIONAL)) join_needs_condition_ = false;

  if (accept(KW_STRAIGHT_JOIN)) return true;
  accept(KW_ASOF);
  if (accept(KW_LEFT) || accept(KW_RIGHT) || accept(KW_FULL)) {
    accept(KW_OUTER);
  } else {
    accept(KW_INNER);
  }
  if (!accept(KW_SEMI)) accept(KW_ANTI);
  accept_word("DIRECTED");
  // SQL Server join hints: INNER HASH JOIN
  if ((at(KW_HASH) || at(KW_LOOP) || at(KW_MERGE) || at_word("REMOTE")) && peek(1, KW_JOIN))
    advance();
  return expect(KW_JOIN);
}

bool Parser::parse_join_chain(RelationRole role) {
  SQLKIT_DEPTH();
  while (at_join()) {
    SQLKIT_TRY(parse_join_type());
    const bool needs_condition = join_needs_condition_;
    SQLKIT_TRY(parse_table_factor(role));
    if (needs_condition && at_join()) SQLKIT_TRY(parse_join_chain(role));
    if (accept(KW_MATCH_CONDITION)) {  // Snowflake: t1 ASOF JOIN t2 MATCH_CONDITION (a >= b)
      SQLKIT_TRY(expect(TokenKind::LParen));
      SQLKIT_TRY(parse_expr());
      SQLKIT_TRY(expect(TokenKind::RParen));
    }
    if (needs_condition) {
      if (accept(KW_ON)) {
        SQLKIT_TRY(parse_expr());
      } else if (accept(KW_USING)) {
        SQLKIT_TRY(parse_paren_ident_list());
        if (accept(KW_AS)) SQLKIT_TRY(parse_ident());
      }
    }
  }
  return true;
}

bool Parser::parse_table_factor(RelationRole role) {
  SQLKIT_DEPTH();
  const RelationRole inner_role = role;
  switch (kind()) {
    case TokenKind::LParen:
      if (paren_holds_query(pos_)) {
        bool was_query = false;
        const std::uint32_t start = pos_;
        SQLKIT_TRY(parse_paren_group(was_query));
        if (!was_query) {
          pos_ = start;
          return fail("a query");
        }
      } else {
        advance();
        SQLKIT_TRY(parse_table_ref(inner_role));
        while (d_.paren_table_lists && accept(TokenKind::Comma))
          SQLKIT_TRY(parse_table_ref(inner_role));
        SQLKIT_TRY(expect(TokenKind::RParen));
      }
      return parse_table_suffixes();
    case TokenKind::TempName:
    case TokenKind::Variable:
      if (d_.xml_methods_in_from && peek(1, TokenKind::Dot) && peek(3, TokenKind::LParen)) {
        pos_ += 3;  // FROM @doc.nodes('/r') AS t(c): an XML method, no table
        SQLKIT_TRY(parse_function_args());
        return parse_table_suffixes();
      }
      SQLKIT_TRY(parse_relation(role));
      if (at(TokenKind::Dot) && d_.at_variables) return fail("a table name");
      return parse_table_suffixes();
    case TokenKind::StageRef:
    case TokenKind::String:
    case TokenKind::Parameter:
      advance();
      if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
      return parse_table_suffixes();
    case TokenKind::LBracket:
      SQLKIT_TRY(parse_array_literal(TokenKind::RBracket));
      return parse_table_suffixes();
    default:
      break;
  }
  if (d_.double_colon_functions && at(TokenKind::DoubleColon) && peek(2, TokenKind::LParen))
    advance();  // FROM ::fn_helpcollations(), the old form of system table functions
  if (accept(KW_LATERAL)) {
    if (at(TokenKind::LParen)) {
      SQLKIT_TRY(parse_paren_expr_or_query());
      return parse_table_suffixes();
    }
    if (at_word("VIEW")) return fail("a table function");
  }
  if (at(KW_ONLY) && d_.table_inheritance) {
    advance();
    const bool paren = accept(TokenKind::LParen);
    SQLKIT_TRY(parse_relation(role));
    if (paren) SQLKIT_TRY(expect(TokenKind::RParen));
    return parse_table_suffixes();
  }
  if (at(KW_VALUES) && peek(1, TokenKind::LParen)) {
    SQLKIT_TRY(parse_values());
    return parse_table_suffixes();
  }
  if (at(KW_ROWS) && peek(1, KW_FROM)) {
    advance();
    advance();
    SQLKIT_TRY(parse_bracketed());
    return parse_table_suffixes();
  }
  if ((at(KW_TABLE) || at(KW_UNNEST) || at(KW_LATERAL)) && peek(1, TokenKind::LParen)) {
    advance();
    SQLKIT_TRY(parse_function_args());
    if (at(KW_WITH) && peek(1, KW_ORDINALITY)) {
      advance();
      advance();
    }
    return parse_table_suffixes();
  }
  if (at_word("COLLATION") && peek(1, KW_FOR) && peek(2, TokenKind::LParen)) {  // PostgreSQL
    advance();
    advance();
    SQLKIT_TRY(parse_bracketed());
    return parse_table_suffixes();
  }
  if (at(TokenKind::Word) && (keyword_info(tok().keyword).flags & KF_VALUE) &&
      is_reserved(tok().keyword, d_)) {  // FROM current_date AS d, localtimestamp(3)
    advance();
    if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
    return parse_table_suffixes();
  }
  // A template ({{ ref('x') }}, &{db}.s.t) stands where a name stands, with all that may follow a
  // name (hints, inheritance star, arguments), and is never recorded.
  if (!is_ident(tok()) && !at(TokenKind::Template)) {
    if (at(TokenKind::Word) && (keyword_info(tok().keyword).flags & KF_FUNC) &&
        peek(1, TokenKind::LParen)) {
      advance();
      SQLKIT_TRY(parse_function_args());
      return parse_table_suffixes();
    }
    return fail("a table name");
  }
  const std::uint32_t first = pos_;
  SQLKIT_TRY(parse_object_name("a table name"));
  if (d_.wildcard_table_names && at(TokenKind::Star) && !(tok().flags & TF_SPACE_BEFORE))
    advance();  // FROM ds.events_*
  const std::uint32_t last = pos_ - 1;
  bool templated = false;
  for (std::uint32_t i = first; i <= last; ++i)
    if (toks_[i].kind == TokenKind::Template) templated = true;
  const bool old_style_hint = at_old_style_hint();
  if (at(TokenKind::LParen) && !old_style_hint) {
    SQLKIT_TRY(parse_function_args());
    const bool xml_nodes = d_.xml_methods_in_from && last > first && at_word_at(last, "NODES");
    if (!templated && !xml_nodes)  // t.doc.nodes('/r') is an XML method, no function
      record_relation(first, last, role, RelationKind::TableFunction);
    if (at(KW_WITH) && peek(1, KW_ORDINALITY)) {
      advance();
      advance();
    }
    return parse_table_suffixes();
  }
  const bool dual =
      first == last && data_.text(toks_[first]).size() == 4 && (at_word_at(first, "DUAL"));
  if (!templated && !dual) record_relation(first, last, role, RelationKind::Table);
  if (old_style_hint) SQLKIT_TRY(parse_bracketed());
  if (at(TokenKind::Star) && d_.table_inheritance) advance();  // t* (inheritance)
  return parse_table_suffixes();
}

// SQL Server's hint list without WITH: FROM t (NOLOCK), FROM t (INDEX(ix), UPDLOCK).
bool Parser::at_old_style_hint() const {
  return d_.table_hints && at(TokenKind::LParen) && peek(1, TokenKind::Word) &&
         (peek(1, KW_NOLOCK) || peek_word(1, "READUNCOMMITTED") || peek_word(1, "UPDLOCK") ||
          peek_word(1, "HOLDLOCK") || peek_word(1, "ROWLOCK") || peek_word(1, "TABLOCK") ||
          peek_word(1, "TABLOCKX") || peek_word(1, "READPAST") || peek_word(1, "XLOCK") ||
          peek_word(1, "PAGLOCK") || peek(1, KW_INDEX) || peek(1, KW_NOWAIT) ||
          peek_word(1, "FORCESEEK") || peek_word(1, "SERIALIZABLE"));
}

// Everything that may follow a FROM item: time travel, sampling, alias, hints, PIVOT, WITH OFFSET.
bool Parser::parse_table_suffixes() {
  bool aliased = false;
  while (true) {
    if (at(KW_FOR) && (peek(1, KW_SYSTEM_TIME) || peek_word(1, "SYSTEM_TIME"))) {
      advance();
      advance();
      if (accept(KW_AS)) {
        SQLKIT_TRY(expect(KW_OF));
        SQLKIT_TRY(parse_expr());
      } else if (accept(KW_ALL)) {
      } else if (accept(KW_BETWEEN)) {
        SQLKIT_TRY(parse_expr(tighter(Prec::Like)));
        SQLKIT_TRY(expect(KW_AND));
        SQLKIT_TRY(parse_expr(tighter(Prec::Like)));
      } else if (accept(KW_FROM)) {
        SQLKIT_TRY(parse_expr(tighter(Prec::Like)));
        SQLKIT_TRY(expect(KW_TO));
        SQLKIT_TRY(parse_expr(tighter(Prec::Like)));
      } else {
        SQLKIT_TRY(accept_word("CONTAINED") ? true : fail("AS OF"));
        SQLKIT_TRY(expect(KW_IN));
        SQLKIT_TRY(parse_bracketed());
      }
      continue;
    }
    if ((at(KW_AT) || at(KW_BEFORE) || at(KW_CHANGES)) && peek(1, TokenKind::LParen)) {
      advance();
      SQLKIT_TRY(parse_bracketed());
      continue;
    }
    if (at(KW_TABLESAMPLE) || (at(KW_SAMPLE) && d_.sample_clause) ||
        (at(KW_USING) && peek(1, KW_SAMPLE))) {
      if (at(KW_USING)) advance();
      advance();
      if (at(TokenKind::Word) && !peek(1, TokenKind::Percent) && !at(TokenKind::Number))
        advance();  // BERNOULLI, SYSTEM, ROW, BLOCK
      SQLKIT_TRY(parse_sample_spec());
      continue;
    }
    if (at(KW_PARTITION) && peek(1, TokenKind::LParen)) {
      advance();
      SQLKIT_TRY(parse_bracketed());
      continue;
    }
    if ((at(KW_PIVOT) || at(KW_UNPIVOT) || at(KW_MATCH_RECOGNIZE)) &&
        (peek(1, TokenKind::LParen) || peek(1, KW_INCLUDE) || peek(1, KW_EXCLUDE))) {
      advance();
      if (accept(KW_INCLUDE) || accept(KW_EXCLUDE)) SQLKIT_TRY(expect(KW_NULLS));
      SQLKIT_TRY(parse_bracketed());
      aliased = false;
      continue;
    }
    if (at(KW_WITH) && peek(1, TokenKind::LParen) && d_.table_hints) {
      advance();
      SQLKIT_TRY(parse_bracketed());
      continue;
    }
    if (at(KW_WITH) && peek(1, KW_ORDINALITY)) {
      advance();
      advance();
      continue;
    }
    if (at(KW_WITH) && peek(1, KW_OFFSET)) {
      advance();
      advance();
      SQLKIT_TRY(parse_optional_alias(false));
      continue;
    }
    if ((at(KW_USE) || at(KW_FORCE) || at(KW_IGNORE)) && (peek(1, KW_INDEX) || peek(1, KW_KEY))) {
      advance();
      advance();
      if (accept(KW_FOR)) {
        if (accept(KW_JOIN)) {
        } else if (accept(KW_ORDER) || accept(KW_GROUP)) {
          SQLKIT_TRY(expect(KW_BY));
        }
      }
      SQLKIT_TRY(parse_bracketed());
      continue;
    }
    if (!aliased && (at(KW_AS) || is_alias_candidate(0))) {
      SQLKIT_TRY(parse_optional_alias(true));
      aliased = true;
      continue;
    }
    return true;
  }
}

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
  }
}

// DuckDB: FROM t [SELECT ...] [WHERE ...]
bool Parser::parse_from_first_query() {
  SQLKIT_TRY(expect(KW_FROM));
  SQLKIT_TRY(parse_from_list(RelationRole::From));
  if (accept(KW_SELECT)) {
    if (!accept(KW_DISTINCT)) accept(KW_ALL);
    SQLKIT_TRY(parse_select_items());
  }
  return parse_select_clauses();
}

}  // namespace sqlkit
