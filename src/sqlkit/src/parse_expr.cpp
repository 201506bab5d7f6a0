// Expressions: precedence climbing over one operator table, primaries (literals, names, calls and
// the special call forms), postfix access (::, [], ., :path) and data types.

#include <array>
#include <cstddef>
#include <string_view>

#include "parser.h"

namespace sqlkit {

// How the right side of an infix operator reads.
enum class Infix : std::uint8_t {
  None,        // no infix operator
  Binary,      // an operand one level tighter
  Quantified,  // also ANY / ALL / SOME (...): a = ANY (SELECT ...), x || ALL (arr)
  Is,          // IS [NOT] NULL | TRUE | DISTINCT FROM x | JSON ... | NORMALIZED
  Postfix,     // ISNULL, NOTNULL: nothing follows
  Between,     // BETWEEN [SYMMETRIC] a AND b
  In,          // IN (list | query) | UNNEST(...) | @array
  Like,        // LIKE x | LIKE ANY (...), [ESCAPE e]
  SimilarTo,   // SIMILAR TO x [ESCAPE e]
  LikeRegex,   // LIKE_REGEX x [FLAG f]
  Collate,     // COLLATE name
  AtTimeZone,  // AT TIME ZONE x | AT LOCAL
  MemberOf,    // MEMBER OF (json)
  Named,       // OPERATOR(schema.op) x
};

namespace {

// What a token means as an operator: its infix level and the form of its right side, whether NOT
// may stand before it (NOT LIKE), and its level when it opens an expression (-x, NOT x).
struct Operator {
  Prec infix = Prec::None;
  Infix form = Infix::None;
  bool negatable = false;
  Prec prefix = Prec::None;
};

struct OperatorRow {
  TokenKind kind;
  Kw keyword;  // KW_NONE unless kind is Word
  Operator op;
};

// Rows: op(token or keyword, infix level, form [, prefix level]); negatable(keyword, form) for the
// tests that NOT may precede.
constexpr OperatorRow op(TokenKind kind, Prec infix, Infix form, Prec prefix = Prec::None) {
  return {kind, KW_NONE, {infix, form, false, prefix}};
}
constexpr OperatorRow op(Kw word, Prec infix, Infix form, Prec prefix = Prec::None) {
  return {TokenKind::Word, word, {infix, form, false, prefix}};
}
constexpr OperatorRow negatable(Kw word, Infix form) {
  return {TokenKind::Word, word, {Prec::Like, form, true, Prec::None}};
}

using TK = TokenKind;

// Every operator of every dialect, once. Dialect differences are not here but where the table is
// read: '!' is infix only with free_operators, PRIOR and BINARY are prefix only in their places.
constexpr OperatorRow kOperators[] = {
    // comparisons; a = ANY (...) compares with every element
    op(TK::Eq, Prec::Compare, Infix::Quantified),
    op(TK::NotEq, Prec::Compare, Infix::Quantified),
    op(TK::Lt, Prec::Compare, Infix::Quantified),
    op(TK::LtEq, Prec::Compare, Infix::Quantified),
    op(TK::Gt, Prec::Compare, Infix::Quantified),
    op(TK::GtEq, Prec::Compare, Infix::Quantified),
    op(TK::NullSafeEq, Prec::Compare, Infix::Quantified),
    op(KW_OVERLAPS, Prec::Compare, Infix::Quantified),
    op(KW_MEMBER, Prec::Compare, Infix::MemberOf),
    // arithmetic
    op(TK::Plus, Prec::Add, Infix::Binary, Prec::Unary),
    op(TK::Minus, Prec::Add, Infix::Binary, Prec::Unary),
    op(TK::Star, Prec::Mul, Infix::Binary),
    op(TK::Slash, Prec::Mul, Infix::Binary),
    op(TK::Percent, Prec::Mul, Infix::Binary),
    op(KW_DIV, Prec::Mul, Infix::Binary),
    op(KW_MOD, Prec::Mul, Infix::Binary),
    op(TK::Caret, Prec::Pow, Infix::Binary),
    // concatenation, JSON access, bits and the free-form operators of PostgreSQL (@>, <->)
    op(TK::Concat, Prec::Other, Infix::Quantified),
    op(TK::Operator, Prec::Other, Infix::Quantified, Prec::Unary),
    op(TK::Arrow, Prec::Other, Infix::Binary),
    op(TK::LongArrow, Prec::Other, Infix::Binary),
    op(TK::Ampersand, Prec::Other, Infix::Binary, Prec::Unary),
    op(TK::Pipe, Prec::Other, Infix::Binary, Prec::Unary),
    op(TK::ShiftLeft, Prec::Other, Infix::Binary),
    op(TK::ShiftRight, Prec::Other, Infix::Binary),
    op(TK::Tilde, Prec::Other, Infix::Binary, Prec::Unary),
    op(TK::Question, Prec::Other, Infix::Binary, Prec::Unary),
    op(TK::Bang, Prec::Other, Infix::Binary, Prec::Unary),
    op(KW_OPERATOR, Prec::Other, Infix::Named),
    // assignments inside expressions: @x := 1, f(name => value)
    op(TK::ColonAssign, Prec::Assign, Infix::Binary),
    op(TK::FatArrow, Prec::Assign, Infix::Binary),
    // logic
    op(KW_OR, Prec::Or, Infix::Binary),
    op(KW_XOR, Prec::Or, Infix::Binary),
    op(KW_AND, Prec::And, Infix::Binary),
    op(KW_NOT, Prec::None, Infix::None, Prec::Not),
    op(KW_IS, Prec::Is, Infix::Is),
    op(KW_ISNULL, Prec::Is, Infix::Postfix),
    op(KW_NOTNULL, Prec::Is, Infix::Postfix),
    // pattern and range tests, NOT before each
    negatable(KW_LIKE, Infix::Like),
    negatable(KW_ILIKE, Infix::Like),
    negatable(KW_RLIKE, Infix::Like),
    negatable(KW_REGEXP, Infix::Like),
    negatable(KW_GLOB, Infix::Like),
    negatable(KW_SIMILAR, Infix::SimilarTo),
    negatable(KW_LIKE_REGEX, Infix::LikeRegex),
    negatable(KW_BETWEEN, Infix::Between),
    negatable(KW_IN, Infix::In),
    // the tightest: ts AT TIME ZONE 'UTC', s COLLATE "C"
    op(KW_COLLATE, Prec::At, Infix::Collate),
    op(KW_AT, Prec::At, Infix::AtTimeZone),
    // prefix words: CONNECT BY PRIOR id = parent, CONNECT_BY_ROOT name, BINARY s = 'A'
    op(KW_PRIOR, Prec::None, Infix::None, Prec::Unary),
    op(KW_CONNECT_BY_ROOT, Prec::None, Infix::None, Prec::Unary),
    op(KW_BINARY, Prec::None, Infix::None, Prec::Unary),
};

// The rows indexed by token kind, then by keyword for words: one load per token.
constexpr std::size_t operator_index(TokenKind kind, Kw keyword) {
  return kind == TokenKind::Word ? kTokenKindCount + keyword : static_cast<std::size_t>(kind);
}

using OperatorTable = std::array<Operator, kTokenKindCount + KW_COUNT_>;

constexpr OperatorTable build_operator_table() {
  OperatorTable table{};
  for (const OperatorRow& row : kOperators) table[operator_index(row.kind, row.keyword)] = row.op;
  return table;
}

constexpr OperatorTable kOps = build_operator_table();

template <class Pred>
constexpr bool every_row(Pred pred) {
  for (const OperatorRow& row : kOperators)
    if (!pred(row.op)) return false;
  return true;
}

constexpr bool each_operator_once() {
  for (const OperatorRow& a : kOperators) {
    if ((a.kind == TokenKind::Word) == (a.keyword == KW_NONE)) return false;
    int seen = 0;
    for (const OperatorRow& b : kOperators) seen += a.kind == b.kind && a.keyword == b.keyword;
    if (seen != 1) return false;
  }
  return true;
}

// The table is checked where it is built.
static_assert(each_operator_once(), "a row names one token kind or one keyword, each once");
static_assert(every_row([](const Operator& o) {
                return (o.infix == Prec::None) == (o.form == Infix::None) &&
                       (o.infix != Prec::None || o.prefix != Prec::None);
              }),
              "every infix operator has a level and a form; every row is some operator");
static_assert(every_row([](const Operator& o) {
                return o.infix != Prec::Operand && o.prefix != Prec::Operand;
              }),
              "Operand is the level above every operator");
static_assert(every_row([](const Operator& o) { return !o.negatable || o.infix == Prec::Like; }),
              "NOT precedes only the tests of the Like level");
static_assert(every_row([](const Operator& o) {
                return o.form != Infix::Quantified || o.infix == Prec::Compare ||
                       o.infix == Prec::Other;
              }),
              "ANY / ALL (...) follow only comparisons and free operators");
static_assert(every_row([](const Operator& o) {
                return o.infix < Prec::Add || o.infix > Prec::Pow || o.form == Infix::Binary;
              }),
              "arithmetic is plain binary: at_compound_assignment reads @n += 1 from that");

// The grammar the order of the levels encodes.
static_assert(Prec::Not < Prec::Compare, "NOT a = b negates the comparison");
static_assert(Prec::Is < Prec::Compare, "a = b IS TRUE tests the comparison");
static_assert(Prec::Compare < tighter(Prec::Like) && tighter(Prec::Like) < Prec::Add,
              "the bounds of BETWEEN take arithmetic, not comparisons");
static_assert(Prec::Pow < Prec::Unary, "-x ^ 2 raises -x");
static_assert(tighter(Prec::At) == Prec::Operand, "nothing binds tighter than AT and COLLATE");

const Operator& operator_of(const Token& t) {
  return kOps[operator_index(t.kind, t.keyword)];
}

// A word of the family `flag` marks (KF_INTERVAL_UNIT, KF_TYPE_WORD).
bool has_flag(const Token& t, std::uint8_t flag) {
  return t.kind == TokenKind::Word && (keyword_info(t.keyword).flags & flag) != 0;
}

// Type names that take arguments in angle brackets: ARRAY<INT64>, MAP<STRING, INT64>.
bool takes_angle_arguments(Kw k) {
  return k == KW_ARRAY || k == KW_STRUCT || k == KW_RANGE || k == KW_MAP || k == KW_TABLE;
}

// Types whose literals are date_literals, not typed_string_literals: DATE '2020-01-01',
// NUMERIC '1.5', JSON '{}'.
bool is_date_keyword(Kw k) {
  return k == KW_DATE || k == KW_TIME || k == KW_TIMESTAMP || k == KW_DATETIME || k == KW_NUMERIC ||
         k == KW_DECIMAL || k == KW_JSON || k == KW_BIGNUMERIC;
}

}  // namespace

// A query starts `ahead` tokens on, past any '(': SELECT, WITH, VALUES, FROM first, TABLE t
bool Parser::at_query_start(std::uint32_t ahead) const {
  while (peek(ahead, TokenKind::LParen)) ++ahead;
  const Token& t = tok(ahead);
  if (t.kind != TokenKind::Word) return false;
  switch (t.keyword) {
    case KW_SELECT:
    case KW_WITH:
      return true;
    case KW_VALUES:  // MySQL: VALUES ROW(1, 2) is a query, VALUES(col) a function
      return !d_.values_row_function || tok(ahead + 1).keyword == KW_ROW;
    case KW_FROM:
      return d_.from_first || d_.pipe_queries;
    case KW_PIVOT:
    case KW_UNPIVOT:  // (PIVOT t ON ...), not (pivot + 1)
    case KW_PIVOT_WIDER:
    case KW_PIVOT_LONGER:
      return d_.pivot_statements &&
             (is_ident(tok(ahead + 1)) || tok(ahead + 1).kind == TokenKind::LParen ||
              tok(ahead + 1).kind == TokenKind::Template);
    case KW_TABLE:
      return d_.table_queries &&
             (is_ident(tok(ahead + 1)) || tok(ahead + 1).kind == TokenKind::Template ||
              (d_.table_inheritance && tok(ahead + 1).keyword == KW_ONLY));
    case KW_SUMMARIZE:
    case KW_DESCRIBE:
    case KW_SHOW:  // (SHOW TABLES), not (show)
      return d_.describe_subqueries && (tok(ahead + 1).kind == TokenKind::Word ||
                                        tok(ahead + 1).kind == TokenKind::QuotedIdent ||
                                        tok(ahead + 1).kind == TokenKind::Template);
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Operators

// prefix operators, an operand, then infix operators binding at least as tightly as `min`
bool Parser::parse_expr(Prec min) {
  SQLKIT_DEPTH();
  SQLKIT_TRY(parse_prefix());
  return parse_infix_operators(min);
}

// -x, NOT x, PRIOR x: the operator and its operand; else an operand with its postfix access
bool Parser::parse_prefix() {
  if (at_operator_syntax()) {  // OPERATOR(pg_catalog.-) x
    advance();
    SQLKIT_TRY(parse_operator_name());
    return parse_expr(Prec::Unary);
  }
  const Prec prec = operator_of(tok()).prefix;
  if (prec != Prec::None && prefix_applies()) {
    advance();
    return parse_expr(prec);
  }
  SQLKIT_TRY(parse_primary());
  return parse_postfix();
}

// PRIOR, CONNECT_BY_ROOT and BINARY are prefix operators only where they can be no name or call:
// PRIOR.id, prior AS p, BINARY(s).
bool Parser::prefix_applies() const {
  if (kind() != TokenKind::Word) return true;
  switch (tok().keyword) {
    case KW_PRIOR:
    case KW_CONNECT_BY_ROOT:
      return opens_operand(1);
    case KW_BINARY:
      return d_.binary_prefix_operator && !peek(1, TokenKind::LParen);
    default:
      return true;
  }
}

// a + b * c ...: each operator of the table whose level is at least `min`, with its right side
bool Parser::parse_infix_operators(Prec min) {
  while (true) {
    if (at(TokenKind::Bang) && d_.spaced_comparison_operators &&
        (peek(1, TokenKind::Eq) || peek(1, TokenKind::Lt) || peek(1, TokenKind::Gt))) {
      if (Prec::Compare < min) return true;
      pos_ += 2;  // SQL Server reads "! =", "! <" and "! >" as one operator
      SQLKIT_TRY(parse_quantified_rhs(Prec::Compare, TokenKind::NotEq));
      continue;
    }
    if (d_.sounds_like && at(KW_SOUNDS) && peek(1, KW_LIKE)) {  // MySQL: a SOUNDS LIKE b
      if (Prec::Like < min) return true;
      pos_ += 2;
      SQLKIT_TRY(parse_expr(tighter(Prec::Like)));
      continue;
    }
    const Operator* op = &operator_of(tok());
    const bool negated = op->infix == Prec::None && at(KW_NOT) && operator_of(tok(1)).negatable;
    if (negated) op = &operator_of(tok(1));  // NOT LIKE, NOT IN, NOT BETWEEN
    if (op->infix == Prec::None && d_.not_null_postfix && at_not_null_postfix()) {
      if (Prec::Is < min) return true;
      pos_ += 2;  // a NOT NULL, short for a IS NOT NULL
      continue;
    }
    if (op->infix == Prec::None || op->infix < min) return true;
    if (at(TokenKind::Bang) && !d_.free_operators) return true;  // elsewhere '!' is no infix
    if (d_.statement_pipes && at_statement_pipe()) return true;  // SELECT a FROM t ->> SELECT ...
    if (at(KW_OPERATOR) && !at_operator_syntax()) return true;   // a name, not OPERATOR(op)
    if (at_compound_assignment(op->infix)) {
      if (Prec::Assign < min) return true;
      advance();
      advance();
      SQLKIT_TRY(parse_expr(tighter(Prec::Assign)));
      continue;
    }
    if (!negated && at(TokenKind::Word) && !is_reserved(tok().keyword, d_) &&
        !continues_operator(op->form))
      return true;
    if (negated) advance();
    const TokenKind op_kind = kind();
    advance();
    SQLKIT_TRY(parse_operator_rhs(op->form, op->infix, op_kind));
  }
}

// Whether an operator word the dialect does not reserve stands as the operator: only when its right
// side follows, else it names a column (SELECT a div FROM t).
bool Parser::continues_operator(Infix form) const {
  switch (form) {
    case Infix::MemberOf:
      return peek(1, KW_OF);
    case Infix::SimilarTo:
      return peek(1, KW_TO);
    case Infix::AtTimeZone:
      return peek(1, KW_TIME) || peek(1, KW_LOCAL);
    case Infix::Between:
      return opens_operand(1) || peek(1, KW_SYMMETRIC) || peek(1, KW_ASYMMETRIC);
    case Infix::Postfix:  // nothing follows ISNULL
      return true;
    default:
      return opens_operand(1);
  }
}

// SQL Server compound assignment inside SELECT: @n += 1, @n *= 2.
bool Parser::at_compound_assignment(Prec infix) const {
  return infix >= Prec::Add && infix <= Prec::Pow && d_.compound_assignments &&
         peek(1, TokenKind::Eq) && !(tok(1).flags & TF_SPACE_BEFORE);
}

// The right side of an infix operator at level `prec` read as `form`; `op` is the operator token.
bool Parser::parse_operator_rhs(Infix form, Prec prec, TokenKind op) {
  switch (form) {
    case Infix::Binary:
      return parse_expr(tighter(prec));
    case Infix::Quantified:
      return parse_quantified_rhs(prec, op);
    case Infix::Is:
      return parse_is_rhs();
    case Infix::Postfix:
      return true;
    case Infix::Between:
      return parse_between_rhs();
    case Infix::In:
      return parse_in_rhs();
    case Infix::Like:
      return parse_like_rhs();
    case Infix::SimilarTo:
      return parse_similar_to_rhs();
    case Infix::LikeRegex:
      return parse_like_regex_rhs();
    case Infix::Collate:
      return parse_collate_rhs();
    case Infix::AtTimeZone:
      return parse_at_time_zone_rhs();
    case Infix::MemberOf:
      return parse_member_of_rhs();
    case Infix::Named:
      SQLKIT_TRY(parse_operator_name());
      return parse_expr(tighter(prec));
    case Infix::None:
      break;
  }
  return fail("an operator");
}

bool Parser::at_not_null_postfix() const {
  return d_.not_null_postfix && at(KW_NOT) && peek(1, KW_NULL);
}

// OPERATOR(...) names an operator only where the dialect spells operators so.
bool Parser::at_operator_syntax() const {
  return d_.operator_syntax && at(KW_OPERATOR) && peek(1, TokenKind::LParen);
}

// ([schema.] op) after OPERATOR: the operator is one symbol token, qualified by its schema
bool Parser::parse_operator_name() {
  SQLKIT_TRY(expect(TokenKind::LParen));
  while (at(TokenKind::Word) && peek(1, TokenKind::Dot)) {
    advance();
    advance();
  }
  const Operator& sym = operator_of(tok());
  if (kind() == TokenKind::Word || (sym.infix == Prec::None && sym.prefix == Prec::None))
    return fail("an operator");
  advance();
  return expect(TokenKind::RParen);
}

bool Parser::at_quantifier() const {
  return (at(KW_ANY) || at(KW_ALL) || at(KW_SOME)) && peek(1, TokenKind::LParen);
}

// a = b, a > ALL (SELECT ...), a = ANY (array)
bool Parser::parse_quantified_rhs(Prec prec, TokenKind op) {
  if (d_.spaced_comparison_operators && (op == TokenKind::Gt || op == TokenKind::Lt) &&
      (at(TokenKind::Eq) || (op == TokenKind::Lt && at(TokenKind::Gt))))
    advance();  // SQL Server reads "> =" and "< >" as one operator
  if (!at_quantifier()) return parse_expr(tighter(prec));
  advance();
  SQLKIT_TRY(parse_paren_expr_or_query());
  return parse_postfix();
}

// IS [NOT] NULL | TRUE | FALSE | UNKNOWN | DOCUMENT | DISTINCT FROM x | JSON [VALUE | ARRAY |
// OBJECT | SCALAR] | [NFC] NORMALIZED
bool Parser::parse_is_rhs() {
  accept(KW_NOT);
  if (accept(KW_NULL) || accept(KW_TRUE) || accept(KW_FALSE) || accept(KW_UNKNOWN) ||
      accept(KW_DOCUMENT) || accept(KW_NORMALIZED))
    return true;
  if (accept(KW_DISTINCT)) {
    SQLKIT_TRY(expect(KW_FROM));
    return parse_expr(tighter(Prec::Compare));
  }
  if (accept(KW_JSON)) {
    if (!accept(KW_VALUE) && !accept(KW_ARRAY) && !accept(KW_OBJECT)) accept(KW_SCALAR);
    skip_json_unique_keys();
    return true;
  }
  if (is_ident(tok()) && peek(1, KW_NORMALIZED)) {
    pos_ += 2;
    return true;
  }
  if (d_.type_predicate && accept(KW_OF)) {  // IS OF (ONLY t1, t2): the value's most specific type
    SQLKIT_TRY(expect(TokenKind::LParen));
    do {
      accept(KW_ONLY);
      SQLKIT_TRY(parse_type());
    } while (accept(TokenKind::Comma));
    return expect(TokenKind::RParen);
  }
  return fail("NULL, TRUE, FALSE or DISTINCT FROM");
}

// [NOT] BETWEEN [SYMMETRIC | ASYMMETRIC] low AND high
bool Parser::parse_between_rhs() {
  if (!accept(KW_SYMMETRIC)) accept(KW_ASYMMETRIC);
  SQLKIT_TRY(parse_expr(tighter(Prec::Like)));
  SQLKIT_TRY(expect(KW_AND));
  return parse_expr(tighter(Prec::Like));
}

// [NOT] IN (list | query), IN () where a dialect allows it, IN UNNEST(arr), IN @array
bool Parser::parse_in_rhs() {
  if (at(TokenKind::LParen)) {
    if (peek(1, TokenKind::RParen)) {  // IN () is accepted by some dialects
      pos_ += 2;
      return true;
    }
    return parse_paren_expr_or_query();
  }
  if (accept(KW_UNNEST)) return parse_paren_expr_or_query();
  if (at(TokenKind::Variable) || at(TokenKind::Parameter) || at(TokenKind::Template)) {
    advance();
    return true;
  }
  // IN list_column (DuckDB), IN @array (BigQuery)
  return parse_expr(tighter(Prec::Like));
}

// [NOT] LIKE | ILIKE | RLIKE | REGEXP | GLOB pattern, or ANY / ALL / SOME (patterns); [ESCAPE e]
bool Parser::parse_like_rhs() {
  if (at_quantifier()) {
    advance();
    SQLKIT_TRY(parse_paren_expr_or_query());
  } else if (d_.unnest_pattern_lists && (at(KW_ANY) || at(KW_ALL) || at(KW_SOME)) &&
             peek(1, KW_UNNEST)) {
    pos_ += 2;  // LIKE ANY UNNEST(patterns)
    SQLKIT_TRY(parse_paren_expr_or_query());
  } else {
    SQLKIT_TRY(parse_expr(tighter(Prec::Like)));
  }
  if (accept(KW_ESCAPE)) return parse_expr(tighter(Prec::Like));
  return true;
}

// [NOT] SIMILAR TO pattern [ESCAPE e]
bool Parser::parse_similar_to_rhs() {
  SQLKIT_TRY(expect(KW_TO));
  SQLKIT_TRY(parse_expr(tighter(Prec::Like)));
  if (accept(KW_ESCAPE)) return parse_expr(tighter(Prec::Like));
  return true;
}

// [NOT] LIKE_REGEX pattern [FLAG flags]: an XQuery regular expression
bool Parser::parse_like_regex_rhs() {
  SQLKIT_TRY(parse_expr(tighter(Prec::Like)));
  if (accept(KW_FLAG)) return parse_expr(tighter(Prec::Like));
  return true;
}

// COLLATE name | 'name'
bool Parser::parse_collate_rhs() {
  if (accept(TokenKind::String)) return true;
  return parse_object_name("a collation");
}

// AT TIME ZONE zone | AT LOCAL
bool Parser::parse_at_time_zone_rhs() {
  if (accept(KW_LOCAL)) return true;
  SQLKIT_TRY(expect(KW_TIME));
  SQLKIT_TRY(expect(KW_ZONE));
  return parse_expr(tighter(Prec::At));
}

// MEMBER OF (json array)
bool Parser::parse_member_of_rhs() {
  SQLKIT_TRY(expect(KW_OF));
  return parse_paren_expr_or_query();
}

// ---------------------------------------------------------------------------------------------
// Postfix access

// x::type, x[i], x.field, x.method(...), x:path: as many as follow an operand
bool Parser::parse_postfix() {
  while (true) {
    switch (kind()) {
      case TokenKind::DoubleColon:
        SQLKIT_TRY(parse_cast_suffix());
        continue;
      case TokenKind::LBracket:
        SQLKIT_TRY(parse_subscript());
        continue;
      case TokenKind::Dot:
        SQLKIT_TRY(parse_member_access());
        continue;
      case TokenKind::Colon:
        if (!d_.colon_path_access || (tok().flags & TF_SPACE_BEFORE)) return true;
        SQLKIT_TRY(parse_colon_path());
        continue;
      case TokenKind::Bang:
        if (!at_model_method()) return true;
        pos_ += 2;
        SQLKIT_TRY(parse_call_rest());
        continue;
      default:
        return true;
    }
  }
}

// model!PREDICT(...): a method of a model object, the '!' glued to both sides
bool Parser::at_model_method() const {
  return d_.model_methods && !(tok().flags & TF_SPACE_BEFORE) && peek(1, TokenKind::Word) &&
         !(tok(1).flags & TF_SPACE_BEFORE) && peek(2, TokenKind::LParen);
}

// ::type, and the static methods of SQL Server types: geography::Point(1, 2, 4326)
bool Parser::parse_cast_suffix() {
  advance();  // ::
  SQLKIT_TRY(parse_type());
  if (at(TokenKind::LParen)) return parse_function_args();
  return true;
}

// [i], [lo:hi], [:hi], [lo:], [i, j], []
bool Parser::parse_subscript() {
  advance();  // [
  if (accept(TokenKind::RBracket)) return true;
  if (!at(TokenKind::Colon)) SQLKIT_TRY(parse_expr());
  while (accept(TokenKind::Colon) || accept(TokenKind::Comma)) {
    if (d_.slice_steps && at(TokenKind::Minus) && peek(1, TokenKind::Colon)) advance();  // [:-:2]
    if (at(TokenKind::RBracket) || at(TokenKind::Colon)) continue;
    SQLKIT_TRY(parse_expr());
  }
  return expect(TokenKind::RBracket);
}

// .field, .*, .method(args), ..f(args) with what may follow a call
bool Parser::parse_member_access() {
  advance();  // .
  if (accept(TokenKind::Star)) return true;
  if (d_.default_schema_calls && at(TokenKind::Dot) && peek(1, TokenKind::Word) &&
      peek(2, TokenKind::LParen))
    advance();  // db..f(x): the database's default schema
  SQLKIT_TRY(parse_name_part_after_dot());
  skip_dashed_part();
  if (at(TokenKind::LParen)) return parse_call_rest();
  return true;
}

// :element of a semi-structured path (Snowflake): src:customer.name, src:"key"[0]
bool Parser::parse_colon_path() {
  advance();  // :
  if (at(TokenKind::Word) || at(TokenKind::QuotedIdent) || at(TokenKind::String) ||
      at(TokenKind::Number)) {
    advance();
    return true;
  }
  return fail("a path element");
}

// ---------------------------------------------------------------------------------------------
// Primaries

// The forms of a primary that opens with a keyword. A form whose shape does not follow its keyword
// (cast without '(') reads the word as a name, call or value instead.
struct Parser::WordForms {
  struct Rule {
    Kw keyword;
    FormFn parse;
  };
  static constexpr Rule kRules[] = {
      {KW_NULL, &Parser::parse_token_operand},
      {KW_TRUE, &Parser::parse_token_operand},
      {KW_FALSE, &Parser::parse_token_operand},
      {KW_CASE, &Parser::parse_case},
      {KW_CAST, &Parser::parse_cast},
      {KW_TRY_CAST, &Parser::parse_cast},
      {KW_SAFE_CAST, &Parser::parse_cast},
      {KW_TREAT, &Parser::parse_cast},
      {KW_CONVERT, &Parser::parse_convert},
      {KW_TRY_CONVERT, &Parser::parse_convert},
      {KW_EXTRACT, &Parser::parse_extract},
      {KW_SUBSTRING, &Parser::parse_substring},
      {KW_TRIM, &Parser::parse_trim},
      {KW_POSITION, &Parser::parse_position},
      {KW_OVERLAY, &Parser::parse_overlay},
      {KW_EXISTS, &Parser::parse_exists},
      {KW_ARRAY, &Parser::parse_array_constructor},
      {KW_STRUCT, &Parser::parse_struct_constructor},
      {KW_ROW, &Parser::parse_row_constructor},
      {KW_INTERVAL, &Parser::parse_interval},
      {KW_TIME, &Parser::parse_time_literal},
      {KW_TIMESTAMP, &Parser::parse_time_literal},
      {KW_NEXT, &Parser::parse_next_value_for},
      {KW_GROUPING, &Parser::parse_grouping_call},
      {KW_COLLATION, &Parser::parse_collation_for},
      {KW_LAMBDA, &Parser::parse_python_lambda},
      {KW_MAP, &Parser::parse_map_literal},
      {KW_UNIQUE, &Parser::parse_unique_predicate},
      {KW_JSON_EXISTS, &Parser::parse_sql_json_query},
      {KW_JSON_QUERY, &Parser::parse_sql_json_query},
      {KW_JSON_VALUE, &Parser::parse_sql_json_query},
      {KW_JSON_TABLE, &Parser::parse_sql_json_query},
      {KW_MATCH, &Parser::parse_match_against},
  };

  static constexpr bool each_keyword_once() {
    for (const Rule& a : kRules) {
      int seen = 0;
      for (const Rule& b : kRules) seen += a.keyword == b.keyword;
      if (seen != 1 || a.keyword == KW_NONE || a.parse == nullptr) return false;
    }
    return true;
  }

  static constexpr std::array<FormFn, KW_COUNT_> index() {
    std::array<FormFn, KW_COUNT_> table{};
    for (const Rule& rule : kRules) table[rule.keyword] = rule.parse;
    return table;
  }

  static const std::array<FormFn, KW_COUNT_> kByKeyword;
};

constexpr std::array<Parser::FormFn, KW_COUNT_> Parser::WordForms::kByKeyword = WordForms::index();

// Whether the word opens a form of its own in expressions: CAST(x AS t), CASE, EXISTS (...).
bool Parser::has_word_form(Kw k) {
  return WordForms::kByKeyword[k] != nullptr;
}

// Whether the token `ahead` can open an operand: what tells PRIOR x, INTERVAL '1' DAY and SELECT
// SQL_NO_CACHE a from the names prior, interval and sql_no_cache (prior = 1, interval IS NULL).
bool Parser::opens_operand(std::uint32_t ahead) const {
  const Token& t = tok(ahead);
  switch (t.kind) {
    case TokenKind::Word:
      return !is_reserved(t.keyword, d_) || has_word_form(t.keyword) ||
             (keyword_info(t.keyword).flags & (KF_FUNC | KF_VALUE)) ||
             kOps[operator_index(TokenKind::Word, t.keyword)].prefix != Prec::None;
    case TokenKind::QuotedIdent:
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Variable:
    case TokenKind::Parameter:
    case TokenKind::Template:
    case TokenKind::LParen:
    case TokenKind::Plus:
    case TokenKind::Minus:
      return true;
    default:
      return false;
  }
}

// An operand: a literal, a name, a call, a bracketed expression or query, or a form with a grammar
// of its own, chosen by its first token and, for a word, by its keyword.
bool Parser::parse_primary() {
  SQLKIT_DEPTH();
  if (d_.typed_lambda_params && at_typed_lambda()) return parse_typed_lambda();
  switch (kind()) {
    case TokenKind::Word:
      return parse_word_primary();
    case TokenKind::String:
      return parse_string_literal();
    case TokenKind::Number:
    case TokenKind::Parameter:
    case TokenKind::Variable:
    case TokenKind::Template:
    case TokenKind::TempName:
    case TokenKind::StageRef:
      return parse_token_operand();
    case TokenKind::LParen:
      return parse_paren_expr_or_query();
    case TokenKind::LBracket:
      return parse_array_literal(TokenKind::RBracket);
    case TokenKind::LBrace:
      return parse_bracketed();  // {'a': 1}, a struct literal
    case TokenKind::Colon:
      return parse_colon_parameter();
    case TokenKind::QuotedIdent:
      return parse_quoted_name();
    default:
      return fail("an expression");
  }
}

// a number, parameter, variable, template, temporary table, stage, NULL, TRUE, FALSE
bool Parser::parse_token_operand() {
  advance();
  return true;
}

// 'a' 'b': adjacent strings continue one literal; U&'d!0061t' UESCAPE '!' names its escape
bool Parser::parse_string_literal() {
  advance();
  while (at(TokenKind::String)) advance();
  if (d_.unicode_strings && at(KW_UESCAPE) && peek(1, TokenKind::String)) pos_ += 2;
  return true;
}

// :name, :1: a bind parameter the tokenizer left as a colon and a word
bool Parser::parse_colon_parameter() {
  if (d_.colon_parameters && (peek(1, TokenKind::Word) || peek(1, TokenKind::Number)) &&
      !(tok(1).flags & TF_SPACE_BEFORE)) {
    pos_ += 2;
    return true;
  }
  return fail("an expression");
}

// "name", "function"(args)
bool Parser::parse_quoted_name() {
  advance();
  if (at(TokenKind::LParen)) return parse_call_rest();
  return true;
}

// A primary that opens with a word: a named argument, else the form of its keyword, else a name,
// call, typed literal or value word.
bool Parser::parse_word_primary() {
  if (peek(1, TokenKind::FatArrow)) {  // named argument: f(OUTER => true)
    advance();
    return true;
  }
  static_assert(WordForms::each_keyword_once(), "one form per keyword");
  const FormFn form = WordForms::kByKeyword[tok().keyword];
  return form != nullptr ? (this->*form)() : parse_word_operand();
}

// _binary 'x', DATE '2020-01-01', int4 '1', f(args), CURRENT_DATE, name
bool Parser::parse_word_operand() {
  const Token& t = tok();
  if (peek(1, TokenKind::String) && (is_charset_introducer(t) || is_literal_type(t))) {
    pos_ += 2;
    return true;
  }
  const std::uint8_t flags = t.keyword != KW_NONE ? keyword_info(t.keyword).flags : 0;
  // In a trigger's body UPDATE(col) asks whether the statement set the column.
  const bool update_test = t.keyword == KW_UPDATE && in_trigger_body_;
  const bool func = (flags & KF_FUNC) || (d_.operator_function_names && (flags & KF_OPERATOR_FUNC));
  if (peek(1, TokenKind::LParen) && (is_ident(t) || func || update_test || is_operator_call(t))) {
    advance();
    return parse_call_rest();
  }
  if (flags & KF_VALUE) {
    advance();
    return true;
  }
  if (!is_ident(t)) return fail("an expression");
  advance();
  skip_dashed_part();
  return true;
}

// LIKE(s, p), ILIKE(s, p, esc) where the pattern tests are functions too; COLLATE(s, 'de').
bool Parser::is_operator_call(const Token& t) const {
  return (d_.pattern_functions && operator_of(t).form == Infix::Like) ||
         (d_.collate_function && t.keyword == KW_COLLATE);
}

// _utf8mb4 'x' with a space (without one the tokenizer reads a single string)
bool Parser::is_charset_introducer(const Token& t) const {
  const std::string_view text = data_.text(t);
  return d_.charset_introducers && text.size() > 1 && text[0] == '_';
}

// DATE '2020-01-01', int4 '1': a type name before a string types the literal
bool Parser::is_literal_type(const Token& t) const {
  if (is_date_keyword(t.keyword)) return d_.date_literals;
  return d_.typed_string_literals && is_ident(t);
}

// ( expr, ... ) | ( query ) — also ((query) UNION (query)) and ((a)) + 1.
bool Parser::parse_paren_expr_or_query() {
  bool was_query = false;
  return parse_paren_group(was_query);
}

// `was_query`: the brackets held a query, so set operations and ORDER BY may follow them
bool Parser::parse_paren_group(bool& was_query) {
  SQLKIT_DEPTH();
  SQLKIT_TRY(expect(TokenKind::LParen));
  was_query = false;
  if (at_query_start(0) && !at(TokenKind::LParen)) {
    SQLKIT_TRY(parse_query());
    was_query = true;
    return expect(TokenKind::RParen);
  }
  if (at(TokenKind::LParen)) {
    bool inner_query = false;
    SQLKIT_TRY(parse_paren_group(inner_query));
    if (inner_query && at_query_continuation()) {
      SQLKIT_TRY(parse_query_rest());
      was_query = true;
      return expect(TokenKind::RParen);
    }
    SQLKIT_TRY(parse_postfix());
    SQLKIT_TRY(parse_infix_operators(Prec::Assign));
  } else if (at(TokenKind::RParen) && d_.empty_paren_lists) {
    advance();  // () as an empty list
    return true;
  } else {
    SQLKIT_TRY(parse_expr());
  }
  // (expr AS alias) in some struct forms, (a, b) row values
  while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_expr());
  return expect(TokenKind::RParen);
}

// What makes a bracketed query followed by more a query: ((SELECT 1) UNION (SELECT 2)),
// ((SELECT 1) ORDER BY 1), ((SELECT 1))
bool Parser::at_query_continuation() const {
  return at(KW_UNION) || at(KW_EXCEPT) || at(KW_INTERSECT) || at(KW_MINUS) || at(KW_ORDER) ||
         at(KW_LIMIT) || at(KW_OFFSET) || at(KW_FETCH) || at(TokenKind::RParen);
}

// [a, b, ...] and the comprehension [x * 2 FOR x IN xs IF x > 0]
bool Parser::parse_array_literal(TokenKind close) {
  SQLKIT_DEPTH();
  advance();  // [
  if (accept(close)) return true;
  SQLKIT_TRY(parse_expr());
  if (accept(KW_FOR)) {
    SQLKIT_TRY(parse_ident());
    while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_ident());
    SQLKIT_TRY(expect(KW_IN));
    SQLKIT_TRY(parse_expr());
    if (accept(KW_IF)) SQLKIT_TRY(parse_expr());
    return expect(close);
  }
  while (accept(TokenKind::Comma)) {
    if (at(close)) break;
    SQLKIT_TRY(parse_expr());
  }
  return expect(close);
}

// MAP {key: value, ...}; elsewhere MAP is a name or a call
bool Parser::parse_map_literal() {
  if (!d_.map_literals || !peek(1, TokenKind::LBrace)) return parse_word_operand();
  pos_ += 2;
  while (!accept(TokenKind::RBrace)) {
    SQLKIT_TRY(parse_expr());
    SQLKIT_TRY(expect(TokenKind::Colon));
    SQLKIT_TRY(parse_expr());
    if (!accept(TokenKind::Comma)) return expect(TokenKind::RBrace);
  }
  return true;
}

// CASE [x] WHEN a THEN b ... [ELSE c] END
bool Parser::parse_case() {
  advance();  // CASE
  const bool simple = !at(KW_WHEN);
  if (simple) SQLKIT_TRY(parse_expr());
  if (!at(KW_WHEN)) return fail("WHEN");
  while (accept(KW_WHEN)) {
    SQLKIT_TRY(simple && d_.extended_case ? parse_case_when_operands() : parse_expr());
    SQLKIT_TRY(expect(KW_THEN));
    SQLKIT_TRY(parse_expr());
  }
  if (accept(KW_ELSE)) SQLKIT_TRY(parse_expr());
  return expect(KW_END);
}

// The operands of WHEN in a simple CASE that the standard extends: values, or the right sides of
// predicates on the CASE operand (WHEN < 0, WHEN IS NULL, WHEN NOT IN (1, 2)), separated by commas
bool Parser::parse_case_when_operands() {
  do {
    const Prec p = operator_of(at(KW_NOT) ? tok(1) : tok()).infix;
    if (p == Prec::Is || p == Prec::Compare || p == Prec::Like) {
      SQLKIT_TRY(parse_infix_operators(tighter(Prec::And)));
    } else {
      SQLKIT_TRY(parse_expr());
    }
  } while (accept(TokenKind::Comma));
  return true;
}

// UNIQUE (query): whether the rows of the query are distinct
bool Parser::parse_unique_predicate() {
  if (!d_.unique_predicate || !peek(1, TokenKind::LParen) || !at_query_start(2))
    return parse_word_operand();
  advance();
  return parse_paren_expr_or_query();
}

// ARRAY[1, 2], ARRAY(query), ARRAY<INT64>[1, 2]
bool Parser::parse_array_constructor() {
  if (peek(1, TokenKind::LBracket)) {
    advance();
    return parse_array_literal(TokenKind::RBracket);
  }
  if (peek(1, TokenKind::LParen)) {
    advance();
    return parse_paren_expr_or_query();
  }
  if (!peek(1, TokenKind::Lt) || !d_.angle_bracket_types) return parse_word_operand();
  SQLKIT_TRY(parse_type());
  if (at(TokenKind::LBracket)) return parse_array_literal(TokenKind::RBracket);
  return true;
}

// STRUCT(1 AS a, 'x' AS b), STRUCT<a INT64>(1), STRUCT<a INT64>
bool Parser::parse_struct_constructor() {
  if (peek(1, TokenKind::Lt)) {
    SQLKIT_TRY(parse_type());
  } else if (peek(1, TokenKind::LParen)) {
    advance();
  } else {
    return parse_word_operand();
  }
  if (!accept(TokenKind::LParen)) return true;
  if (accept(TokenKind::RParen)) return true;
  do {
    SQLKIT_TRY(parse_expr());
    SQLKIT_TRY(parse_optional_alias(false));
  } while (accept(TokenKind::Comma));
  return expect(TokenKind::RParen);
}

// ROW(a, b), ROW()
bool Parser::parse_row_constructor() {
  if (peek(1, TokenKind::LParen) && peek(2, TokenKind::RParen)) {
    pos_ += 3;
    return true;
  }
  if (!peek(1, TokenKind::LParen)) return parse_word_operand();
  advance();
  return parse_paren_expr_or_query();
}

// INTERVAL '1' DAY and its kin, INTERVAL(3) '1 s' (PostgreSQL); a column named interval before
// ',', ')', IS or FROM stays a name
bool Parser::parse_interval() {
  if (peek(1, TokenKind::LParen) && peek(2, TokenKind::Number) && peek(3, TokenKind::RParen) &&
      peek(4, TokenKind::String)) {
    pos_ += 5;
    return true;
  }
  if (!opens_operand(1)) return parse_word_operand();  // interval = 1, (interval), interval IS NULL
  if (!peek(1, TokenKind::LParen) || d_.interval_expression_operand) return parse_interval_value();
  return parse_word_operand();
}

// INTERVAL value [unit [(p)] [TO unit [(p)]]], the value a string or an additive expression:
// INTERVAL '1' DAY TO SECOND, INTERVAL 1 + n HOUR, INTERVAL '2 hours'
bool Parser::parse_interval_value() {
  advance();  // INTERVAL
  if (!accept(TokenKind::String)) SQLKIT_TRY(parse_expr(Prec::Add));
  if (!has_flag(tok(), KF_INTERVAL_UNIT)) return true;
  advance();
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
  if (!accept(KW_TO)) return true;
  if (!has_flag(tok(), KF_INTERVAL_UNIT)) return fail("a unit");
  advance();
  if (at(TokenKind::LParen)) return parse_bracketed();
  return true;
}

// TIME(3) '12:00', TIMESTAMP WITH TIME ZONE '...', TIMESTAMP(6) WITHOUT TIME ZONE '...'; a bare
// TIMESTAMP '...' is a typed literal like DATE '...'
bool Parser::parse_time_literal() {
  std::uint32_t n = 1;
  if (peek(1, TokenKind::LParen) && peek(2, TokenKind::Number) && peek(3, TokenKind::RParen)) n = 4;
  if ((peek(n, KW_WITH) || peek(n, KW_WITHOUT)) && peek(n + 1, KW_TIME) && peek(n + 2, KW_ZONE))
    n += 3;
  if (n == 1 || !peek(n, TokenKind::String)) return parse_word_operand();
  pos_ += n + 1;
  return true;
}

// NEXT VALUE FOR sequence [OVER (ORDER BY ...)]
bool Parser::parse_next_value_for() {
  if (!peek(1, KW_VALUE) || !peek(2, KW_FOR)) return parse_word_operand();
  pos_ += 3;
  SQLKIT_TRY(parse_object_name());
  if (at(KW_OVER)) return parse_function_tail(false);
  return true;
}

// GROUPING(a, b) is a call; GROUPING SETS belongs to GROUP BY, never to an expression
bool Parser::parse_grouping_call() {
  if (peek(1, KW_SETS)) return fail("an expression");
  return parse_word_operand();
}

// MATCH (col, ...) AGAINST (text [IN NATURAL LANGUAGE MODE | IN BOOLEAN MODE] [WITH QUERY
// EXPANSION]): MySQL's full-text search. The text stops before IN, which names the mode here.
bool Parser::parse_match_against() {
  if (d_.graph_tables && peek(1, TokenKind::LParen)) return parse_graph_match();
  SQLKIT_TRY(parse_word_operand());
  if (!d_.fulltext_match || !accept(KW_AGAINST)) return true;
  SQLKIT_TRY(expect(TokenKind::LParen));
  SQLKIT_TRY(parse_expr(Prec::Other));
  if (accept(KW_IN)) {
    if (accept(KW_NATURAL)) {
      SQLKIT_TRY(expect(KW_LANGUAGE));
    } else {
      SQLKIT_TRY(expect(KW_BOOLEAN));
    }
    SQLKIT_TRY(expect(KW_MODE));
  }
  if (accept(KW_WITH)) {
    SQLKIT_TRY(expect(KW_QUERY));
    SQLKIT_TRY(expect(KW_EXPANSION));
  }
  return expect(TokenKind::RParen);
}

// MATCH (pattern [AND pattern] ...): SQL Server's graph search. A pattern is nodes joined by
// edges, or SHORTEST_PATH(node (edge node ...)+ [AND ...]) for paths of any length.
bool Parser::parse_graph_match() {
  pos_ += 2;  // MATCH (
  do {
    if (!accept(KW_SHORTEST_PATH)) {
      SQLKIT_TRY(parse_graph_steps());
      continue;
    }
    SQLKIT_TRY(expect(TokenKind::LParen));
    do {
      SQLKIT_TRY(parse_graph_node());
      SQLKIT_TRY(expect(TokenKind::LParen));
      SQLKIT_TRY(parse_graph_steps(false));
      SQLKIT_TRY(expect(TokenKind::RParen));
      if (accept(TokenKind::LBrace)) {  // {1, n} steps, or + for any number
        SQLKIT_TRY(expect(TokenKind::Number));
        SQLKIT_TRY(expect(TokenKind::Comma));
        SQLKIT_TRY(expect(TokenKind::Number));
        SQLKIT_TRY(expect(TokenKind::RBrace));
      } else {
        SQLKIT_TRY(expect(TokenKind::Plus));
      }
    } while (accept(KW_AND) || accept(TokenKind::Comma));
    SQLKIT_TRY(expect(TokenKind::RParen));
  } while (accept(KW_AND));
  return expect(TokenKind::RParen);
}

// [node] {-(edge)-> | <-(edge)-} node ...; `first_node` when the steps start at a node. Two
// paths that end at one node: LAST_NODE(a) = LAST_NODE(b).
bool Parser::parse_graph_steps(bool first_node) {
  if (first_node) {
    SQLKIT_TRY(parse_graph_node());
    if (accept(TokenKind::Eq)) return parse_graph_node();
  }
  do {
    const bool back = accept(TokenKind::Lt);
    SQLKIT_TRY(expect(TokenKind::Minus));
    SQLKIT_TRY(expect(TokenKind::LParen));
    SQLKIT_TRY(parse_ident("an edge alias"));
    SQLKIT_TRY(expect(TokenKind::RParen));
    SQLKIT_TRY(expect(back ? TokenKind::Minus : TokenKind::Arrow));
    SQLKIT_TRY(parse_graph_node());
  } while (at(TokenKind::Minus) || (at(TokenKind::Lt) && peek(1, TokenKind::Minus)));
  return true;
}

// node | LAST_NODE(node)
bool Parser::parse_graph_node() {
  if (!accept(KW_LAST_NODE)) return parse_ident("a node alias");
  SQLKIT_TRY(expect(TokenKind::LParen));
  SQLKIT_TRY(parse_ident("a node alias"));
  return expect(TokenKind::RParen);
}

// COLLATION FOR (expr) (PostgreSQL)
bool Parser::parse_collation_for() {
  if (!peek(1, KW_FOR) || !peek(2, TokenKind::LParen)) return parse_word_operand();
  pos_ += 2;
  return parse_bracketed();
}

// lambda x, y: x + y (DuckDB)
bool Parser::parse_python_lambda() {
  if (!d_.python_lambdas || !is_ident(tok(1))) return parse_word_operand();
  advance();
  SQLKIT_TRY(parse_ident());
  while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_ident());
  SQLKIT_TRY(expect(TokenKind::Colon));
  return parse_expr();
}

// ---------------------------------------------------------------------------------------------
// Calls with a grammar of their own. Each reads from its name; without '(' after it the name is
// an ordinary word.

// CAST(expr AS type [FORMAT f]), also TRY_CAST, SAFE_CAST, TREAT
bool Parser::parse_cast() {
  if (!peek(1, TokenKind::LParen) || (!d_.try_cast_forms && (at(KW_TRY_CAST) || at(KW_SAFE_CAST))))
    return parse_word_operand();
  pos_ += 2;
  SQLKIT_TRY(parse_expr());
  SQLKIT_TRY(expect(KW_AS));
  SQLKIT_TRY(parse_type());
  if (accept(KW_FORMAT)) SQLKIT_TRY(parse_expr());
  return close_special_call();
}

// CONVERT(type, expr [, style]) where the type comes first (SQL Server), else
// CONVERT(expr USING charset) and CONVERT(expr, type) (MySQL); also TRY_CONVERT
bool Parser::parse_convert() {
  if ((!d_.convert_type_first && !d_.convert_expression_first) || !peek(1, TokenKind::LParen))
    return parse_word_operand();
  pos_ += 2;
  if (d_.convert_type_first) {
    SQLKIT_TRY(parse_type());
    SQLKIT_TRY(expect(TokenKind::Comma));
    SQLKIT_TRY(parse_expr());
    if (accept(TokenKind::Comma)) SQLKIT_TRY(parse_expr());
  } else {
    SQLKIT_TRY(parse_expr());
    if (accept(KW_USING)) {
      SQLKIT_TRY(parse_ident_or_keyword());
    } else if (accept(TokenKind::Comma)) {
      SQLKIT_TRY(parse_type());
    }
  }
  return close_special_call();
}

// EXTRACT(part FROM expr), EXTRACT(part, expr); the part a word, a string or WEEK(MONDAY)
bool Parser::parse_extract() {
  if (!peek(1, TokenKind::LParen)) return parse_word_operand();
  pos_ += 2;
  if (!at(TokenKind::Word) && !at(TokenKind::String) && !at(TokenKind::QuotedIdent))
    return fail("a date part");
  advance();
  if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
  if (!accept(KW_FROM)) SQLKIT_TRY(expect(TokenKind::Comma));
  SQLKIT_TRY(parse_expr());
  return close_special_call();
}

// SUBSTRING(s FROM i [FOR n]), SUBSTRING(s FOR n), SUBSTRING(s SIMILAR p ESCAPE e),
// SUBSTRING(s, i [, n])
bool Parser::parse_substring() {
  if (!peek(1, TokenKind::LParen)) return parse_word_operand();
  pos_ += 2;
  SQLKIT_TRY(parse_expr(tighter(Prec::Like)));
  if (accept(KW_FROM)) {
    SQLKIT_TRY(parse_expr());
    if (accept(KW_FOR)) SQLKIT_TRY(parse_expr());
  } else if (accept(KW_FOR)) {
    SQLKIT_TRY(parse_expr());
  } else if (accept(KW_SIMILAR)) {
    SQLKIT_TRY(parse_expr());
    SQLKIT_TRY(expect(KW_ESCAPE));
    SQLKIT_TRY(parse_expr());
  } else {
    SQLKIT_TRY(parse_more_args());
  }
  return close_special_call();
}

// TRIM([BOTH | LEADING | TRAILING] [chars] FROM s), TRIM(LEADING FROM s), TRIM(s [, chars])
bool Parser::parse_trim() {
  if (!peek(1, TokenKind::LParen)) return parse_word_operand();
  pos_ += 2;
  const bool side = accept(KW_BOTH) || accept(KW_LEADING) || accept(KW_TRAILING);
  if (accept(KW_FROM)) {
    SQLKIT_TRY(parse_expr());
    SQLKIT_TRY(parse_more_args());
  } else if (!(side && at(TokenKind::RParen))) {
    SQLKIT_TRY(parse_expr());
    if (accept(KW_FROM)) {
      SQLKIT_TRY(parse_expr());
    } else {
      SQLKIT_TRY(parse_more_args());
    }
  }
  return close_special_call();
}

// POSITION(sub IN s), POSITION(sub, s)
bool Parser::parse_position() {
  if (!peek(1, TokenKind::LParen)) return parse_word_operand();
  pos_ += 2;
  SQLKIT_TRY(parse_expr(tighter(Prec::Like)));
  if (accept(KW_IN)) {
    SQLKIT_TRY(parse_expr());
  } else {
    SQLKIT_TRY(parse_more_args());
  }
  return close_special_call();
}

// OVERLAY(s PLACING r FROM i [FOR n]), OVERLAY(s, r, i [, n])
bool Parser::parse_overlay() {
  if (!peek(1, TokenKind::LParen)) return parse_word_operand();
  pos_ += 2;
  SQLKIT_TRY(parse_expr());
  if (accept(KW_PLACING)) {
    SQLKIT_TRY(parse_expr());
    SQLKIT_TRY(expect(KW_FROM));
    SQLKIT_TRY(parse_expr());
    if (accept(KW_FOR)) SQLKIT_TRY(parse_expr());
  } else {
    SQLKIT_TRY(parse_more_args());
  }
  return close_special_call();
}

// EXISTS (query)
bool Parser::parse_exists() {
  if (!peek(1, TokenKind::LParen)) return parse_word_operand();
  advance();
  if (!at_query_start(1)) return fail("a query");
  return parse_paren_expr_or_query();
}

// , expr ... up to the end of an argument list
bool Parser::parse_more_args() {
  while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_expr());
  return true;
}

// ) and what may follow a call: WITHIN GROUP, FILTER, OVER
bool Parser::close_special_call() {
  SQLKIT_TRY(expect(TokenKind::RParen));
  return parse_function_tail(false);
}

// ---------------------------------------------------------------------------------------------
// Calls

// (args) after the name of a call, and what may follow the call
bool Parser::parse_call_rest() {
  if (d_.outer_join_marks && peek(1, TokenKind::Plus) && peek(2, TokenKind::RParen)) {
    pos_ += 3;  // WHERE a.id = b.id(+): b is the outer side of a join
    return true;
  }
  bool ordered = false;
  SQLKIT_TRY(parse_function_args(ordered));
  return parse_function_tail(ordered);
}

bool Parser::parse_function_args() {
  bool ordered = false;
  return parse_function_args(ordered);
}

// ( [DISTINCT | ALL] args | * [modifiers] [clauses] ) after a name; `ordered` tells whether the
// arguments had ORDER BY
bool Parser::parse_function_args(bool& ordered) {
  SQLKIT_DEPTH();
  SQLKIT_TRY(expect(TokenKind::LParen));
  ordered = false;
  if (accept(TokenKind::RParen)) return true;
  if (!accept(KW_DISTINCT)) accept(KW_ALL);
  if (at(TokenKind::Star) && !at_unpacked_columns()) {
    advance();
    SQLKIT_TRY(parse_star_modifiers());
  } else if (!at(TokenKind::RParen)) {
    do SQLKIT_TRY(parse_function_arg());
    while (accept(TokenKind::Comma));
  }
  SQLKIT_TRY(parse_argument_clauses(ordered));
  if (!at(TokenKind::RParen)) {
    // JSON_QUERY(doc, '$.items[*].sku' WITH ARRAY WRAPPER) (SQL Server)
    if (d_.json_array_wrapper && at(KW_WITH) && peek(1, KW_ARRAY) && peek(2, KW_WRAPPER)) pos_ += 3;
  }
  return expect(TokenKind::RParen);
}

// One argument: an expression, or one of the argument forms some dialects add
bool Parser::parse_function_arg() {
  accept(KW_VARIADIC);
  if (at(TokenKind::Star)) {
    if (at_unpacked_columns()) return parse_unpacked_columns();
    advance();
    return true;
  }
  if (at_query_start(0) && !at(TokenKind::LParen))
    return parse_query();  // ARRAY(SELECT ...), f(SELECT ...)
  if (d_.model_table_arguments && (at(KW_MODEL) || at(KW_TABLE)) &&
      (is_ident(tok(1)) || peek(1, TokenKind::QuotedIdent) || peek(1, TokenKind::Template)))
    return parse_model_or_table_arg();
  if (d_.equals_named_arguments && at(TokenKind::Word) && peek(1, TokenKind::Eq))
    return parse_equals_named_arg();
  if (d_.openrowset_bulk && accept(KW_BULK)) return parse_expr();  // OPENROWSET(BULK 'f', ...)
  return parse_value_arg();
}

// ML.PREDICT(MODEL ds.m, TABLE ds.t): the table is read, the model is no relation
bool Parser::parse_model_or_table_arg() {
  if (accept(KW_TABLE)) return parse_relation(RelationRole::From);
  advance();  // MODEL
  return parse_object_name("a model name");
}

// VECTOR_SEARCH(TABLE = docs AS d, COLUMN = v, TOP_N = 10): TABLE = names a table
bool Parser::parse_equals_named_arg() {
  const bool table = at(KW_TABLE);
  pos_ += 2;
  if (!table) return parse_expr();
  SQLKIT_TRY(parse_relation(RelationRole::From));
  return parse_optional_alias(false);
}

// expr [AS type] [USING culture | : value] [ABSENT | NULL ON NULL] [HAVING MAX | MIN x]
bool Parser::parse_value_arg() {
  if (d_.xml_function_clauses) {
    bool done = false;
    SQLKIT_TRY(parse_xml_argument_head(done));
    if (done) return true;
  }
  SQLKIT_TRY(parse_expr());
  if (d_.xml_function_clauses && accept(KW_PASSING)) {  // XMLEXISTS('//a' PASSING BY VALUE doc)
    skip_xml_passing_mode();
    SQLKIT_TRY(parse_expr());
    skip_xml_passing_mode();
  }
  if (accept(KW_AS)) {  // f(x AS y): BigQuery STRUCT-like calls, XML functions, PARSE
    if (!is_ident(tok()) && !at(TokenKind::Word)) return fail("a name");
    SQLKIT_TRY(parse_type());
  }
  if ((d_.culture_arguments && accept(KW_USING)) ||
      (d_.json_constructor_clauses && accept(TokenKind::Colon)) ||
      (d_.sql_json_constructors && accept(KW_VALUE)))
    SQLKIT_TRY(parse_expr());  // PARSE(s AS date USING 'de-DE'), JSON_OBJECT('k': v | 'k' VALUE v)
  if (d_.sql_json_constructors) skip_json_format();
  if ((d_.json_constructor_clauses || d_.sql_json_constructors) && (at(KW_ABSENT) || at(KW_NULL)) &&
      peek(1, KW_ON) && peek(2, KW_NULL))
    pos_ += 3;  // JSON_OBJECT('k': v ABSENT ON NULL)
  if (at(KW_HAVING) && (peek(1, KW_MAX) || peek(1, KW_MIN))) {  // ARRAY_AGG(x HAVING MAX y)
    pos_ += 2;
    return parse_expr();
  }
  if (d_.model_arguments && at(KW_USE) && peek(1, KW_MODEL)) {  // (s USE MODEL m PARAMETERS j)
    pos_ += 2;
    SQLKIT_TRY(parse_object_name("a model name"));
    if (accept(KW_PARAMETERS)) return parse_expr();
  }
  return true;
}

// What may close an argument list: [IGNORE NULLS] [ORDER BY ...] [IGNORE NULLS] [SEPARATOR s]
// [COLUMNS (...)] [LIMIT n] [ON OVERFLOW ...]; `ordered` tells whether ORDER BY was there
bool Parser::parse_argument_clauses(bool& ordered) {
  skip_null_treatment();  // BigQuery puts it before ORDER BY
  if (at(KW_ORDER) && peek(1, KW_BY)) {
    SQLKIT_TRY(parse_order_by());
    ordered = true;
  }
  skip_null_treatment();
  if (accept(KW_SEPARATOR)) SQLKIT_TRY(parse_expr());
  if (d_.convert_expression_first && accept(KW_USING))
    SQLKIT_TRY(parse_ident_or_keyword());              // CHAR(77, 121 USING utf8mb4)
  if (at(KW_COLUMNS) && peek(1, TokenKind::LParen)) {  // JSON_TABLE(doc, '$[*]' COLUMNS (...))
    advance();
    SQLKIT_TRY(parse_bracketed());
  } else if (d_.xml_function_clauses && accept(KW_COLUMNS)) {
    SQLKIT_TRY(parse_xml_table_columns());
  }
  if (accept(KW_LIMIT)) SQLKIT_TRY(parse_expr());
  if (d_.sql_json_constructors) {  // JSON_OBJECT(... WITH UNIQUE KEYS RETURNING jsonb)
    skip_json_unique_keys();
    if (accept(KW_RETURNING)) {
      SQLKIT_TRY(parse_type());
      skip_json_format();
    }
  }
  if (d_.json_value_clauses) SQLKIT_TRY(parse_json_value_clauses());
  if (at(KW_ON) && peek(1, KW_OVERFLOW)) {  // LISTAGG(... ON OVERFLOW TRUNCATE '...' WITH COUNT)
    while (!at(TokenKind::RParen) && !at(TokenKind::Eof)) advance();
  }
  return true;
}

// JSON_VALUE(doc, path [RETURNING type] [{NULL | ERROR | DEFAULT v} ON EMPTY] [... ON ERROR])
bool Parser::parse_json_value_clauses() {
  if (accept(KW_RETURNING)) SQLKIT_TRY(parse_type());
  while (at(KW_NULL) || at(KW_ERROR) || at(KW_DEFAULT)) {
    if (accept(KW_DEFAULT)) {
      SQLKIT_TRY(parse_expr(Prec::Compare));
    } else {
      advance();
    }
    SQLKIT_TRY(expect(KW_ON));
    if (!accept(KW_EMPTY)) SQLKIT_TRY(expect(KW_ERROR));
  }
  return true;
}

// The words that open an argument of the SQL/XML functions: NAME tag, DOCUMENT | CONTENT x,
// VERSION v | VERSION NO VALUE, STANDALONE YES | NO [VALUE]; `done` when no value follows.
bool Parser::parse_xml_argument_head(bool& done) {
  const Token& next = tok(1);
  const bool operand = is_ident(next) || next.kind == TokenKind::String ||
                       next.kind == TokenKind::LParen || next.kind == TokenKind::Parameter;
  if (at(KW_NAME) && is_ident(next) && (peek(2, TokenKind::Comma) || peek(2, TokenKind::RParen))) {
    pos_ += 2;
    done = true;
  } else if ((at(KW_DOCUMENT) || at(KW_CONTENT)) && operand) {
    advance();
  } else if (at(KW_VERSION) && (operand || next.keyword == KW_NO)) {
    advance();
    if (at(KW_NO) && peek(1, KW_VALUE)) {
      pos_ += 2;
      done = true;
    }
  } else if (at(KW_STANDALONE) && (next.keyword == KW_YES || next.keyword == KW_NO)) {
    pos_ += 2;
    accept(KW_VALUE);
    done = true;
  }
  return true;
}

// XMLTABLE(... COLUMNS name type [PATH p] [DEFAULT d] [[NOT] NULL] | name FOR ORDINALITY, ...)
bool Parser::parse_xml_table_columns() {
  do {
    SQLKIT_TRY(parse_ident("a column name"));
    if (accept(KW_FOR)) {
      SQLKIT_TRY(expect(KW_ORDINALITY));
      continue;
    }
    SQLKIT_TRY(parse_type());
    while (true) {
      if (accept(KW_PATH) || accept(KW_DEFAULT)) {
        SQLKIT_TRY(parse_expr(tighter(Prec::Is)));
      } else if (at(KW_NOT) && peek(1, KW_NULL)) {
        pos_ += 2;
      } else if (!accept(KW_NULL)) {
        break;
      }
    }
  } while (accept(TokenKind::Comma));
  return true;
}

// JSON_EXISTS | JSON_QUERY | JSON_VALUE | JSON_TABLE (...) where the standard's query clauses
// follow the path; elsewhere an ordinary call
bool Parser::parse_sql_json_query() {
  if (!d_.sql_json_queries || !peek(1, TokenKind::LParen)) return parse_word_operand();
  const bool table = at(KW_JSON_TABLE);
  advance();
  return parse_sql_json_args(table);
}

// (doc [FORMAT JSON], path [AS name] [PASSING v AS name, ...] [COLUMNS (...)] clauses)
bool Parser::parse_sql_json_args(bool table) {
  SQLKIT_DEPTH();
  SQLKIT_TRY(expect(TokenKind::LParen));
  SQLKIT_TRY(parse_expr());
  skip_json_format();
  SQLKIT_TRY(expect(TokenKind::Comma));
  SQLKIT_TRY(parse_expr());
  if (accept(KW_AS)) SQLKIT_TRY(parse_ident("a path name"));
  if (accept(KW_PASSING)) {
    do {
      SQLKIT_TRY(parse_expr());
      SQLKIT_TRY(expect(KW_AS));
      SQLKIT_TRY(parse_ident("a variable name"));
    } while (accept(TokenKind::Comma));
  }
  if (table) {
    SQLKIT_TRY(expect(KW_COLUMNS));
    SQLKIT_TRY(parse_json_table_columns());
  }
  SQLKIT_TRY(parse_json_query_clauses());
  return expect(TokenKind::RParen);
}

// (name FOR ORDINALITY | name type [FORMAT JSON] [EXISTS] [PATH p] clauses
//  | NESTED [PATH] p [AS name] COLUMNS (...), ...)
bool Parser::parse_json_table_columns() {
  SQLKIT_DEPTH();
  SQLKIT_TRY(expect(TokenKind::LParen));
  do {
    if (at(KW_NESTED) && (peek(1, KW_PATH) || peek(1, TokenKind::String))) {
      advance();
      accept(KW_PATH);
      SQLKIT_TRY(parse_expr());
      if (accept(KW_AS)) SQLKIT_TRY(parse_ident("a path name"));
      SQLKIT_TRY(expect(KW_COLUMNS));
      SQLKIT_TRY(parse_json_table_columns());
      continue;
    }
    SQLKIT_TRY(parse_ident("a column name"));
    if (accept(KW_FOR)) {
      SQLKIT_TRY(expect(KW_ORDINALITY));
      continue;
    }
    SQLKIT_TRY(parse_type());
    skip_json_format();
    accept(KW_EXISTS);
    if (accept(KW_PATH)) SQLKIT_TRY(parse_expr());
    SQLKIT_TRY(parse_json_query_clauses());
  } while (accept(TokenKind::Comma));
  return expect(TokenKind::RParen);
}

// RETURNING type [FORMAT JSON], WITH | WITHOUT [CONDITIONAL | UNCONDITIONAL] [ARRAY] WRAPPER,
// KEEP | OMIT QUOTES [ON SCALAR STRING], and what to return ON EMPTY | ON ERROR
bool Parser::parse_json_query_clauses() {
  while (true) {
    bool behaviour = true;
    if (accept(KW_RETURNING)) {
      SQLKIT_TRY(parse_type());
      skip_json_format();
    } else if ((at(KW_WITH) || at(KW_WITHOUT)) &&
               (peek(1, KW_WRAPPER) || peek(1, KW_ARRAY) || peek(1, KW_CONDITIONAL) ||
                peek(1, KW_UNCONDITIONAL))) {
      advance();
      if (!accept(KW_CONDITIONAL)) accept(KW_UNCONDITIONAL);
      accept(KW_ARRAY);
      SQLKIT_TRY(expect(KW_WRAPPER));
    } else if ((at(KW_KEEP) || at(KW_OMIT)) && peek(1, KW_QUOTES)) {
      pos_ += 2;
      if (at(KW_ON) && peek(1, KW_SCALAR)) {
        pos_ += 2;
        SQLKIT_TRY(expect(KW_STRING));
      }
    } else {
      SQLKIT_TRY(parse_json_behaviour(behaviour));
      if (!behaviour) return true;
    }
  }
}

// ERROR | NULL | TRUE | FALSE | UNKNOWN | EMPTY [ARRAY | OBJECT] | DEFAULT expr, then ON EMPTY |
// ON ERROR; `found` is false when no such clause starts here
bool Parser::parse_json_behaviour(bool& found) {
  found = true;
  if (accept(KW_DEFAULT)) {
    SQLKIT_TRY(parse_expr());
  } else if (accept(KW_EMPTY)) {
    if (!accept(KW_ARRAY)) accept(KW_OBJECT);
  } else if (at(KW_ERROR) || at(KW_NULL) || at(KW_TRUE) || at(KW_FALSE) || at(KW_UNKNOWN)) {
    advance();
  } else {
    found = false;
    return true;
  }
  SQLKIT_TRY(expect(KW_ON));
  return accept(KW_EMPTY) || expect(KW_ERROR);
}

// BY REF | BY VALUE around the document of PASSING
void Parser::skip_xml_passing_mode() {
  if (at(KW_BY) && (peek(1, KW_REF) || peek(1, KW_VALUE))) pos_ += 2;
}

// WITH | WITHOUT UNIQUE [KEYS]
void Parser::skip_json_unique_keys() {
  if ((at(KW_WITH) || at(KW_WITHOUT)) && peek(1, KW_UNIQUE)) {
    pos_ += 2;
    accept(KW_KEYS);
  }
}

// FORMAT JSON [ENCODING name]
void Parser::skip_json_format() {
  if (!at(KW_FORMAT) || !peek(1, KW_JSON)) return;
  pos_ += 2;
  if (at(KW_ENCODING) && is_ident(tok(1))) pos_ += 2;
}

// IGNORE NULLS, RESPECT NULLS
void Parser::skip_null_treatment() {
  if ((at(KW_IGNORE) || at(KW_RESPECT)) && peek(1, KW_NULLS)) pos_ += 2;
}

// WITHIN GROUP (ORDER BY ...), FILTER (WHERE ...), IGNORE NULLS, FROM FIRST | LAST, OVER w |
// OVER (...) after a call; `ordered_args`: its arguments had ORDER BY
bool Parser::parse_function_tail(bool ordered_args) {
  if (at(KW_WITHIN) && peek(1, KW_GROUP)) SQLKIT_TRY(parse_within_group(ordered_args));
  if (at(KW_FILTER) && peek(1, TokenKind::LParen)) SQLKIT_TRY(parse_filter_clause());
  skip_null_treatment();
  if (at(KW_FROM) && (peek(1, KW_FIRST) || peek(1, KW_LAST))) {
    pos_ += 2;  // NTH_VALUE(x, 2) FROM LAST [IGNORE NULLS]
    skip_null_treatment();
  }
  if (!accept(KW_OVER)) return true;
  if (at(TokenKind::LParen)) return parse_window_spec();
  return parse_ident("a window");
}

// WITHIN GROUP (ORDER BY ...): the order of an ordered-set aggregate, never given twice
bool Parser::parse_within_group(bool ordered_args) {
  if (ordered_args) return fail("no ORDER BY in the arguments of an ordered-set aggregate");
  pos_ += 2;
  SQLKIT_TRY(expect(TokenKind::LParen));
  if (d_.graph_tables && at(KW_GRAPH)) {  // STRING_AGG(n.name, '->') WITHIN GROUP (GRAPH PATH)
    advance();
    SQLKIT_TRY(expect(KW_PATH));
  } else {
    SQLKIT_TRY(parse_order_by());
  }
  return expect(TokenKind::RParen);
}

// FILTER (WHERE condition); some dialects leave WHERE out
bool Parser::parse_filter_clause() {
  pos_ += 2;
  if (!accept(KW_WHERE) && !d_.filter_without_where) return fail("WHERE");
  SQLKIT_TRY(parse_expr());
  return expect(TokenKind::RParen);
}

// ( [window] [PARTITION BY ...] [ORDER BY ...] [frame] ) after OVER or in WINDOW w AS
bool Parser::parse_window_spec() {
  SQLKIT_TRY(expect(TokenKind::LParen));
  if (is_ident(tok()) && !at(KW_PARTITION) && !at(KW_ORDER) && !at_frame_units())
    advance();  // the window this one refines
  if (accept(KW_PARTITION)) {
    SQLKIT_TRY(expect(KW_BY));
    SQLKIT_TRY(parse_expr_list());
  }
  if (at(KW_ORDER)) SQLKIT_TRY(parse_order_by());
  if (at_frame_units()) SQLKIT_TRY(parse_window_frame());
  return expect(TokenKind::RParen);
}

bool Parser::at_frame_units() const {
  return at(KW_ROWS) || at(KW_RANGE) || at(KW_GROUPS);
}

// ROWS | RANGE | GROUPS [BETWEEN bound AND] bound [EXCLUDE CURRENT ROW | GROUP | TIES | NO OTHERS]
bool Parser::parse_window_frame() {
  advance();  // ROWS, RANGE, GROUPS
  if (accept(KW_BETWEEN)) {
    SQLKIT_TRY(parse_frame_bound());
    SQLKIT_TRY(expect(KW_AND));
  }
  SQLKIT_TRY(parse_frame_bound());
  if (!accept(KW_EXCLUDE)) return true;
  if (accept(KW_CURRENT)) return expect(KW_ROW);
  if (accept(KW_NO)) return expect(KW_OTHERS);
  if (accept(KW_GROUP) || accept(KW_TIES)) return true;
  return fail("CURRENT ROW, GROUP, TIES or NO OTHERS");
}

// UNBOUNDED PRECEDING | FOLLOWING, CURRENT ROW, n PRECEDING | FOLLOWING
bool Parser::parse_frame_bound() {
  if (accept(KW_CURRENT)) return expect(KW_ROW);
  if (!accept(KW_UNBOUNDED)) SQLKIT_TRY(parse_expr(Prec::Add));
  if (accept(KW_PRECEDING) || accept(KW_FOLLOWING)) return true;
  return fail("PRECEDING or FOLLOWING");
}

// a, b, ...
bool Parser::parse_expr_list() {
  SQLKIT_TRY(parse_expr());
  while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_expr());
  return true;
}

// ---------------------------------------------------------------------------------------------
// Data types

bool Parser::parse_type() {
  int extra_gt = 0;
  return parse_type(extra_gt);
}

// name [<args>] [.part ...] [modifiers] [CHARACTER SET cs] [[n] ...] [ARRAY[n]]; `extra_gt`
// counts the '>' read for an enclosing list, the second half of a '>>' that closed two
bool Parser::parse_type(int& extra_gt) {
  SQLKIT_DEPTH();
  if (!(at(TokenKind::Word) || at(TokenKind::QuotedIdent) || at(TokenKind::Template)))
    return fail("a data type");
  const Kw k = tok().keyword;
  advance();
  if (d_.angle_bracket_types && at(TokenKind::Lt) && takes_angle_arguments(k))
    SQLKIT_TRY(parse_angle_type_args(k, extra_gt));
  while (accept(TokenKind::Dot)) SQLKIT_TRY(parse_name_part_after_dot());
  SQLKIT_TRY(parse_type_modifiers(k));
  if ((at(KW_CHARACTER) && peek(1, KW_SET)) || at(KW_CHARSET)) {
    pos_ += at(KW_CHARSET) ? 1 : 2;
    if (!accept(TokenKind::String)) SQLKIT_TRY(parse_ident_or_keyword());
  }
  return parse_array_type_suffix();
}

// <type, ...> after ARRAY, STRUCT, MAP, RANGE; STRUCT | TABLE<name type, ...>
bool Parser::parse_angle_type_args(Kw k, int& extra_gt) {
  advance();  // <
  int inner_extra = 0;
  while (true) {
    if ((k == KW_STRUCT || k == KW_TABLE) && at_struct_field_name()) advance();
    SQLKIT_TRY(parse_type(inner_extra));
    if (inner_extra > 0) break;  // a '>>' closed the inner list and this one
    if (d_.column_options && k == KW_STRUCT) SQLKIT_TRY(parse_struct_field_options());
    if (!accept(TokenKind::Comma)) break;
  }
  return expect_angle_close(inner_extra, extra_gt);
}

// A field of a table's STRUCT column: [NOT NULL] [OPTIONS (...)], as a column has
bool Parser::parse_struct_field_options() {
  if (at(KW_NOT) && peek(1, KW_NULL)) pos_ += 2;
  if (!at(KW_OPTIONS) || !peek(1, TokenKind::LParen)) return true;
  advance();
  return parse_parenthesized();
}

// In STRUCT<a INT64, b STRING> a name precedes each type; in STRUCT<INT64, STRING> none does.
bool Parser::at_struct_field_name() const {
  return (is_ident(tok()) || at(TokenKind::Word)) && !peek(1, TokenKind::Comma) &&
         !peek(1, TokenKind::Gt) && !peek(1, TokenKind::Lt) && !peek(1, TokenKind::ShiftRight) &&
         !peek(1, TokenKind::LParen);
}

// The '>' closing a list: read already by the inner type (`inner_extra`), or a '>', or a '>>'
// whose second half closes the enclosing list (`extra_gt`)
bool Parser::expect_angle_close(int inner_extra, int& extra_gt) {
  if (inner_extra > 0) {
    extra_gt = inner_extra - 1;
    return true;
  }
  if (accept(TokenKind::Gt)) return true;
  if (!accept(TokenKind::ShiftRight)) return fail(">");
  extra_gt = 1;
  return true;
}

// DOUBLE PRECISION, CHARACTER VARYING(10), INT UNSIGNED ZEROFILL, TIMESTAMP(3) WITH TIME ZONE,
// INTERVAL DAY TO SECOND: the words and arguments after a type's name
bool Parser::parse_type_modifiers(Kw k) {
  while (true) {
    if (has_flag(tok(), KF_TYPE_WORD)) {
      if (at(KW_CHARACTER) && peek(1, KW_SET)) return true;
      advance();
    } else if (at(TokenKind::LParen)) {
      if (!skip_size_arguments()) SQLKIT_TRY(parse_bracketed());
    } else if ((at(KW_WITH) || at(KW_WITHOUT)) && peek(1, KW_TIME) && peek(2, KW_ZONE)) {
      pos_ += 3;
    } else if (k == KW_INTERVAL && has_flag(tok(), KF_INTERVAL_UNIT)) {
      advance();
      if (accept(KW_TO)) SQLKIT_TRY(parse_ident_or_keyword());
    } else {
      return true;
    }
  }
}

// (10), (12, 2), (MAX): a type's size, the usual arguments, stepped over whole; false (nothing
// read) for any other group
bool Parser::skip_size_arguments() {
  std::uint32_t i = 1;
  if (peek(i, TokenKind::Word) && peek(i + 1, TokenKind::RParen)) {
    pos_ += 3;
    return true;
  }
  while (peek(i, TokenKind::Number)) {
    if (peek(i + 1, TokenKind::RParen)) {
      pos_ += i + 2;
      return true;
    }
    if (!peek(i + 1, TokenKind::Comma)) return false;
    i += 2;
  }
  return false;
}

// int[], int[3][], varchar(5) ARRAY, int ARRAY[4]
bool Parser::parse_array_type_suffix() {
  while (at(TokenKind::LBracket) && (peek(1, TokenKind::RBracket) ||
                                     (peek(1, TokenKind::Number) && peek(2, TokenKind::RBracket))))
    pos_ += peek(1, TokenKind::Number) ? 3 : 2;
  if (!at(KW_ARRAY) || peek(1, TokenKind::LParen)) return true;
  advance();
  if (!accept(TokenKind::LBracket)) return true;
  accept(TokenKind::Number);
  return expect(TokenKind::RBracket);
}

}  // namespace sqlkit
