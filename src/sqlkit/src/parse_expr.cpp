// Expressions: precedence climbing over one operator table, primaries (literals, names, calls and
// the special call forms), postfix access (::, [], ., :path) and data types.

#include <array>
#include <cstddef>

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
  Collate,     // COLLATE name
  AtTimeZone,  // AT TIME ZONE x | AT LOCAL
  MemberOf,    // MEMBER OF (json)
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
    negatable(KW_BETWEEN, Infix::Between),
    negatable(KW_IN, Infix::In),
    // the tightest: ts AT TIME ZONE 'UTC', s COLLATE "C"
    op(KW_COLLATE, Prec::At, Infix::Collate),
    op(KW_AT, Prec::At, Infix::AtTimeZone),
    // prefix words: CONNECT BY PRIOR id = parent, BINARY s = 'A'
    op(KW_PRIOR, Prec::None, Infix::None, Prec::Unary),
    op(KW_BINARY, Prec::None, Infix::None, Prec::Unary),
};

constexpr std::size_t kTokenKinds = 0
#define TOKEN(name, text) +1
#include "token_kinds.def"
    ;

struct OperatorTable {
  std::array<Operator, kTokenKinds> by_kind{};
  std::array<Operator, KW_COUNT_> by_keyword{};
};

constexpr OperatorTable build_operator_table() {
  OperatorTable table;
  for (const OperatorRow& row : kOperators) {
    if (row.kind == TokenKind::Word)
      table.by_keyword[row.keyword] = row.op;
    else
      table.by_kind[static_cast<std::size_t>(row.kind)] = row.op;
  }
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
  return t.kind == TokenKind::Word ? kOps.by_keyword[t.keyword]
                                   : kOps.by_kind[static_cast<std::size_t>(t.kind)];
}

// The operator at `t` read as infix. NOT before LIKE and its kin negates it (`negated`: the
// operator is the next token); '!' is infix only where any run of operator characters is one.
const Operator& infix_at(const Token& t, const Token& next, const Dialect& d, bool& negated) {
  static constexpr Operator kNone{};
  negated = false;
  if (t.kind == TokenKind::Word && t.keyword == KW_NOT) {
    const Operator& o = kOps.by_keyword[next.keyword];
    negated = o.negatable;
    return negated ? o : kNone;
  }
  if (t.kind == TokenKind::Bang && !d.free_operators) return kNone;
  return operator_of(t);
}

// A word of the family `flag` marks (KF_INTERVAL_UNIT, KF_TYPE_WORD).
bool has_flag(const Token& t, std::uint8_t flag) {
  return t.kind == TokenKind::Word && (keyword_info(t.keyword).flags & flag) != 0;
}

// Type names that take arguments in angle brackets: ARRAY<INT64>, MAP<STRING, INT64>.
bool takes_angle_arguments(Kw k) {
  return k == KW_ARRAY || k == KW_STRUCT || k == KW_RANGE || k == KW_MAP || k == KW_TABLE;
}

bool is_date_keyword(Kw k) {
  return k == KW_DATE || k == KW_TIME || k == KW_TIMESTAMP || k == KW_DATETIME || k == KW_NUMERIC ||
         k == KW_DECIMAL || k == KW_JSON || k == KW_BIGNUMERIC;
}

}  // namespace

bool Parser::at_query_start(std::uint32_t ahead) const {
  while (peek(ahead, TokenKind::LParen)) ++ahead;
  const Token& t = tok(ahead);
  if (t.kind != TokenKind::Word) return false;
  switch (t.keyword) {
    case KW_SELECT:
    case KW_WITH:
      return true;
    case KW_VALUES:
      return tok(ahead + 1).kind == TokenKind::LParen || !d_.values_row_function;
    case KW_FROM:
      return d_.from_first;
    case KW_TABLE:
      return d_.table_queries &&
             (is_ident(tok(ahead + 1)) || tok(ahead + 1).kind == TokenKind::Template);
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
  const Prec prec = prefix_at();
  if (prec != Prec::None) {
    advance();
    return parse_expr(prec);
  }
  SQLKIT_TRY(parse_primary());
  return parse_postfix();
}

// The level of the prefix operator at the cursor, None when there is none. PRIOR and BINARY are
// operators only where they can be no name or call: PRIOR.id, prior AS p, BINARY(s).
Prec Parser::prefix_at() const {
  const Token& t = tok();
  const Prec prec = operator_of(t).prefix;
  if (prec == Prec::None || t.kind != TokenKind::Word) return prec;
  switch (t.keyword) {
    case KW_PRIOR:
      return peek(1, TokenKind::Dot) || peek(1, KW_FROM) || peek(1, TokenKind::Comma) ||
                     peek(1, KW_AS)
                 ? Prec::None
                 : prec;
    case KW_BINARY:
      return d_.binary_prefix_operator && !peek(1, TokenKind::LParen) ? prec : Prec::None;
    default:
      return prec;
  }
}

// a + b * c ...: each operator of the table whose level is at least `min`, with its right side
bool Parser::parse_infix_operators(Prec min) {
  while (true) {
    bool negated = false;
    const Operator& op = infix_at(tok(), tok(1), d_, negated);
    if (at_compound_assignment(op.infix)) {
      if (Prec::Assign < min) return true;
      advance();
      advance();
      SQLKIT_TRY(parse_expr(tighter(Prec::Assign)));
      continue;
    }
    if (op.infix == Prec::None || op.infix < min) return true;
    if (negated) advance();
    const TokenKind op_kind = kind();
    advance();
    SQLKIT_TRY(parse_operator_rhs(op.form, op.infix, op_kind));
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
    case Infix::Collate:
      return parse_collate_rhs();
    case Infix::AtTimeZone:
      return parse_at_time_zone_rhs();
    case Infix::MemberOf:
      return parse_member_of_rhs();
    case Infix::None:
      break;
  }
  return fail("an operator");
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
    return true;
  }
  if (is_ident(tok()) && peek(1, KW_NORMALIZED)) {
    pos_ += 2;
    return true;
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

bool Parser::parse_postfix() {
  while (true) {
    switch (kind()) {
      case TokenKind::DoubleColon:
        advance();
        SQLKIT_TRY(parse_type());
        // SQL Server static methods: geography::Point(1, 2, 4326)
        if (at(TokenKind::LParen)) {
          SQLKIT_TRY(parse_function_args());
        }
        continue;
      case TokenKind::LBracket:
        advance();
        if (accept(TokenKind::RBracket)) continue;
        if (!at(TokenKind::Colon)) SQLKIT_TRY(parse_expr());
        while (accept(TokenKind::Colon) || accept(TokenKind::Comma)) {
          if (at(TokenKind::RBracket) || at(TokenKind::Colon)) continue;
          SQLKIT_TRY(parse_expr());
        }
        SQLKIT_TRY(expect(TokenKind::RBracket));
        continue;
      case TokenKind::Dot:
        advance();
        if (accept(TokenKind::Star)) {
          continue;
        }
        SQLKIT_TRY(parse_name_part_after_dot());
        skip_dashed_part();
        if (at(TokenKind::LParen)) {
          SQLKIT_TRY(parse_function_args());
          SQLKIT_TRY(parse_function_tail());
        }
        continue;
      case TokenKind::Colon:
        if (!d_.colon_path_access || (tok().flags & TF_SPACE_BEFORE)) return true;
        advance();
        if (at(TokenKind::Word) || at(TokenKind::QuotedIdent) || at(TokenKind::String) ||
            at(TokenKind::Number)) {
          advance();
          continue;
        }
        return fail("a path element");
      default:
        return true;
    }
  }
}

bool Parser::parse_primary() {
  SQLKIT_DEPTH();
  if (d_.typed_lambda_params && at_typed_lambda()) return parse_typed_lambda();
  const Token& t = tok();
  switch (t.kind) {
    case TokenKind::Number:
    case TokenKind::Parameter:
    case TokenKind::Variable:
    case TokenKind::Template:
    case TokenKind::TempName:
      advance();
      return true;
    case TokenKind::String:
      advance();
      while (at(TokenKind::String)) advance();  // 'a' 'b' continues the literal
      return true;
    case TokenKind::StageRef:
      advance();
      return true;
    case TokenKind::LParen:
      return parse_paren_expr_or_query();
    case TokenKind::LBracket:
      return parse_array_literal(TokenKind::RBracket);
    case TokenKind::LBrace:
      return parse_bracketed();
    case TokenKind::Colon:
      if (d_.colon_parameters && (peek(1, TokenKind::Word) || peek(1, TokenKind::Number)) &&
          !(tok(1).flags & TF_SPACE_BEFORE)) {
        advance();
        advance();
        return true;
      }
      return fail("an expression");
    case TokenKind::QuotedIdent:
      advance();
      if (at(TokenKind::LParen)) {
        SQLKIT_TRY(parse_function_args());
        return parse_function_tail();
      }
      return true;
    case TokenKind::Word:
      break;
    default:
      return fail("an expression");
  }
  if (at(KW_COLLATION) && peek(1, KW_FOR) && peek(2, TokenKind::LParen)) {
    advance();
    advance();
    return parse_bracketed();
  }
  if (peek(1, TokenKind::FatArrow)) {  // named argument: f(OUTER => true)
    advance();
    return true;
  }
  if (d_.python_lambdas && at(KW_LAMBDA) && is_ident(tok(1))) {  // lambda x, y: x + y
    advance();
    SQLKIT_TRY(parse_ident());
    while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_ident());
    SQLKIT_TRY(expect(TokenKind::Colon));
    return parse_expr();
  }
  if (d_.charset_introducers && data_.text(t).size() > 1 && data_.text(t)[0] == '_' &&
      peek(1, TokenKind::String)) {  // _binary 'x'
    advance();
    advance();
    return true;
  }
  const Kw k = t.keyword;
  switch (k) {
    case KW_CASE:
      return parse_case();
    case KW_NULL:
    case KW_TRUE:
    case KW_FALSE:
      advance();
      return true;
    case KW_CONVERT:
    case KW_TRY_CONVERT:
      if (!d_.convert_type_first && !d_.convert_expression_first) break;
      if (peek(1, TokenKind::LParen)) return parse_special_function(k);
      break;
    case KW_CAST:
    case KW_TRY_CAST:
    case KW_SAFE_CAST:
    case KW_EXTRACT:
    case KW_SUBSTRING:
    case KW_TRIM:
    case KW_POSITION:
    case KW_OVERLAY:
    case KW_EXISTS:
    case KW_TREAT:
      if (peek(1, TokenKind::LParen)) return parse_special_function(k);
      break;
    case KW_ARRAY:
      if (peek(1, TokenKind::LBracket)) {
        advance();
        return parse_array_literal(TokenKind::RBracket);
      }
      if (peek(1, TokenKind::LParen)) {
        advance();
        return parse_paren_expr_or_query();
      }
      if (peek(1, TokenKind::Lt) && d_.angle_bracket_types) {
        SQLKIT_TRY(parse_type());
        if (at(TokenKind::LBracket)) return parse_array_literal(TokenKind::RBracket);
        return true;
      }
      break;
    case KW_STRUCT:
      if (peek(1, TokenKind::Lt) || peek(1, TokenKind::LParen)) {
        if (peek(1, TokenKind::Lt)) {
          SQLKIT_TRY(parse_type());
        } else {
          advance();
        }
        if (!at(TokenKind::LParen)) return true;
        advance();
        if (accept(TokenKind::RParen)) return true;
        while (true) {
          SQLKIT_TRY(parse_expr());
          SQLKIT_TRY(parse_optional_alias(false));
          if (!accept(TokenKind::Comma)) break;
        }
        return expect(TokenKind::RParen);
      }
      break;
    case KW_INTERVAL:
      if (peek(1, TokenKind::LParen) && peek(2, TokenKind::Number) && peek(3, TokenKind::RParen) &&
          peek(4, TokenKind::String)) {
        pos_ += 5;
        return true;
      }
      if (peek(1, TokenKind::Comma) || peek(1, TokenKind::RParen) || peek(1, KW_IS) ||
          peek(1, KW_FROM) || peek(1, TokenKind::Eof))
        break;
      if (!peek(1, TokenKind::LParen) || d_.interval_expression_operand) return parse_interval();
      break;
    case KW_TIME:
    case KW_TIMESTAMP: {
      std::uint32_t n = 1;
      if (peek(1, TokenKind::LParen) && peek(2, TokenKind::Number) && peek(3, TokenKind::RParen))
        n = 4;
      if ((peek(n, KW_WITH) || peek(n, KW_WITHOUT)) && peek(n + 1, KW_TIME) && peek(n + 2, KW_ZONE))
        n += 3;
      if (n > 1 && peek(n, TokenKind::String)) {
        pos_ += n + 1;
        return true;
      }
      break;
    }
    case KW_ROW:
      if (peek(1, TokenKind::LParen) && peek(2, TokenKind::RParen)) {
        pos_ += 3;
        return true;
      }
      if (peek(1, TokenKind::LParen)) {
        advance();
        return parse_paren_expr_or_query();
      }
      break;
    case KW_NEXT:
      if (peek(1, KW_VALUE) && peek(2, KW_FOR)) {
        advance();
        advance();
        advance();
        SQLKIT_TRY(parse_object_name());
        if (at(KW_OVER)) return parse_function_tail();
        return true;
      }
      break;
    case KW_GROUPING:
      if (peek(1, KW_SETS)) return fail("an expression");
      break;
    default:
      break;
  }
  // Typed literals: DATE '2020-01-01', int4 '1', _utf8'x' (read by the tokenizer).
  if (peek(1, TokenKind::String)) {
    if ((d_.typed_string_literals && is_ident(t) && !is_date_keyword(k)) ||
        (d_.date_literals && is_date_keyword(k))) {
      advance();
      advance();
      return true;
    }
  }
  const std::uint8_t flags = k != KW_NONE ? keyword_info(k).flags : 0;
  if (peek(1, TokenKind::LParen) && (is_ident(t) || (flags & KF_FUNC))) {
    advance();
    SQLKIT_TRY(parse_function_args());
    return parse_function_tail();
  }
  if (flags & KF_VALUE) {
    advance();
    return true;
  }
  if (is_ident(t)) {
    advance();
    skip_dashed_part();
    return true;
  }
  return fail("an expression");
}

// ( expr, ... ) | ( query ) — also ((query) UNION (query)) and ((a)) + 1.
bool Parser::parse_paren_expr_or_query() {
  bool was_query = false;
  return parse_paren_group(was_query);
}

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
    if (inner_query &&
        (at(KW_UNION) || at(KW_EXCEPT) || at(KW_INTERSECT) || at(KW_MINUS) || at(KW_ORDER) ||
         at(KW_LIMIT) || at(KW_OFFSET) || at(KW_FETCH) || at(TokenKind::RParen))) {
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

bool Parser::parse_array_literal(TokenKind close) {
  SQLKIT_DEPTH();
  advance();  // [
  if (accept(close)) return true;
  SQLKIT_TRY(parse_expr());
  if (accept(KW_FOR)) {  // [x * 2 FOR x IN xs IF x > 0]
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

bool Parser::parse_case() {
  advance();  // CASE
  if (!at(KW_WHEN)) SQLKIT_TRY(parse_expr());
  if (!at(KW_WHEN)) return fail("WHEN");
  while (accept(KW_WHEN)) {
    SQLKIT_TRY(parse_expr());
    SQLKIT_TRY(expect(KW_THEN));
    SQLKIT_TRY(parse_expr());
  }
  if (accept(KW_ELSE)) SQLKIT_TRY(parse_expr());
  return expect(KW_END);
}

bool Parser::parse_interval() {
  advance();  // INTERVAL
  if (at(TokenKind::String)) {
    advance();
  } else {
    SQLKIT_TRY(parse_expr(Prec::Add));
  }
  if (has_flag(tok(), KF_INTERVAL_UNIT)) {
    advance();
    if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
    if (accept(KW_TO)) {
      if (!(has_flag(tok(), KF_INTERVAL_UNIT))) return fail("a unit");
      advance();
      if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
    }
  }
  return true;
}

bool Parser::parse_special_function(Kw k) {
  advance();  // the name
  if (k == KW_EXISTS) {
    if (!at_query_start(1)) return fail("a query");
    return parse_paren_expr_or_query();
  }
  SQLKIT_TRY(expect(TokenKind::LParen));
  switch (k) {
    case KW_CAST:
    case KW_TRY_CAST:
    case KW_SAFE_CAST:
    case KW_TREAT:
      SQLKIT_TRY(parse_expr());
      SQLKIT_TRY(expect(KW_AS));
      SQLKIT_TRY(parse_type());
      if (accept(KW_FORMAT)) SQLKIT_TRY(parse_expr());
      break;
    case KW_CONVERT:
    case KW_TRY_CONVERT:
      if (d_.convert_type_first) {  // CONVERT(type, expr [, style])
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
      break;
    case KW_EXTRACT:
      if (at(TokenKind::Word) || at(TokenKind::String) || at(TokenKind::QuotedIdent)) {
        advance();
        if (at(TokenKind::LParen)) SQLKIT_TRY(parse_bracketed());
      } else {
        return fail("a date part");
      }
      if (!accept(KW_FROM)) SQLKIT_TRY(expect(TokenKind::Comma));
      SQLKIT_TRY(parse_expr());
      break;
    case KW_SUBSTRING:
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
        while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_expr());
      }
      break;
    case KW_TRIM: {
      const bool side = accept(KW_BOTH) || accept(KW_LEADING) || accept(KW_TRAILING);
      if (accept(KW_FROM)) {
        SQLKIT_TRY(parse_expr());
        while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_expr());
      } else if (!(side && at(TokenKind::RParen))) {
        SQLKIT_TRY(parse_expr());
        if (accept(KW_FROM)) {
          SQLKIT_TRY(parse_expr());
        } else {
          while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_expr());
        }
      }
      break;
    }
    case KW_POSITION:
      SQLKIT_TRY(parse_expr(tighter(Prec::Like)));
      if (accept(KW_IN)) {
        SQLKIT_TRY(parse_expr());
      } else {
        while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_expr());
      }
      break;
    case KW_OVERLAY:
      SQLKIT_TRY(parse_expr());
      if (accept(KW_PLACING)) {
        SQLKIT_TRY(parse_expr());
        SQLKIT_TRY(expect(KW_FROM));
        SQLKIT_TRY(parse_expr());
        if (accept(KW_FOR)) SQLKIT_TRY(parse_expr());
      } else {
        while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_expr());
      }
      break;
    default:
      break;
  }
  SQLKIT_TRY(expect(TokenKind::RParen));
  return parse_function_tail();
}

// ( [DISTINCT|ALL] args [ORDER BY ...] [SEPARATOR s] [LIMIT n] [IGNORE NULLS] ) after a name.
bool Parser::parse_function_args() {
  SQLKIT_DEPTH();
  SQLKIT_TRY(expect(TokenKind::LParen));
  had_arg_order_by_ = false;
  if (accept(TokenKind::RParen)) return true;
  if (!accept(KW_DISTINCT)) accept(KW_ALL);
  if (at(TokenKind::Star)) {
    advance();
    SQLKIT_TRY(parse_star_modifiers());
  } else if (!at(TokenKind::RParen)) {
    while (true) {
      accept(KW_VARIADIC);
      if (at(TokenKind::Star)) {
        advance();
      } else if (at_query_start(0) && !at(TokenKind::LParen)) {
        SQLKIT_TRY(parse_query());  // EXISTS-like forms: ARRAY(SELECT ...), f(SELECT ...)
      } else if (d_.model_table_arguments && (at(KW_MODEL) || at(KW_TABLE)) &&
                 (is_ident(tok(1)) || peek(1, TokenKind::QuotedIdent))) {
        // ML.PREDICT(MODEL ds.m, TABLE ds.t): the table is read, the model is no relation
        if (accept(KW_TABLE)) {
          SQLKIT_TRY(parse_relation(RelationRole::From));
        } else {
          advance();
          SQLKIT_TRY(parse_object_name("a model name"));
        }
      } else if (d_.equals_named_arguments && at(KW_TABLE) && peek(1, TokenKind::Eq)) {
        pos_ += 2;  // VECTOR_SEARCH(TABLE = t AS a, COLUMN = c, ...)
        SQLKIT_TRY(parse_relation(RelationRole::From));
        SQLKIT_TRY(parse_optional_alias(false));
      } else if (d_.equals_named_arguments && at(TokenKind::Word) && peek(1, TokenKind::Eq)) {
        pos_ += 2;  // a named argument: COLUMN = embedding, TOP_N = 10
        SQLKIT_TRY(parse_expr());
      } else if (d_.openrowset_bulk && at(KW_BULK)) {
        advance();  // OPENROWSET(BULK 'file', SINGLE_BLOB)
        SQLKIT_TRY(parse_expr());
      } else {
        SQLKIT_TRY(parse_expr());
        // f(x AS y): aliases in BigQuery STRUCT-like calls and XML functions
        if (at(KW_AS)) {
          advance();
          if (is_ident(tok()) || at(TokenKind::Word)) {
            SQLKIT_TRY(parse_type());
          } else {
            return fail("a name");
          }
        }
        if ((d_.culture_arguments && accept(KW_USING)) ||
            (d_.json_constructor_clauses && accept(TokenKind::Colon)))
          SQLKIT_TRY(parse_expr());  // PARSE(s AS date USING 'de-DE'), JSON_OBJECT('k': v)
        if (d_.json_constructor_clauses && (at(KW_ABSENT) || at(KW_NULL)) && peek(1, KW_ON) &&
            peek(2, KW_NULL))
          pos_ += 3;  // JSON_OBJECT('k': v ABSENT ON NULL)
        // BigQuery: ARRAY_AGG(x HAVING MAX y)
        if (at(KW_HAVING) && (peek(1, KW_MAX) || peek(1, KW_MIN))) {
          advance();
          advance();
          SQLKIT_TRY(parse_expr());
        }
      }
      if (!accept(TokenKind::Comma)) break;
    }
  }
  if ((at(KW_IGNORE) || at(KW_RESPECT)) && peek(1, KW_NULLS)) {  // BigQuery: before ORDER BY
    advance();
    advance();
  }
  bool ordered = false;
  if (at(KW_ORDER) && peek(1, KW_BY)) {
    SQLKIT_TRY(parse_order_by());
    ordered = true;
  }
  if ((at(KW_IGNORE) || at(KW_RESPECT)) && peek(1, KW_NULLS)) {
    advance();
    advance();
  }
  if (accept(KW_SEPARATOR)) SQLKIT_TRY(parse_expr());
  if (at(KW_COLUMNS) && peek(1, TokenKind::LParen)) {  // JSON_TABLE(doc, '$[*]' COLUMNS (...))
    advance();
    SQLKIT_TRY(parse_bracketed());
  }
  if (accept(KW_LIMIT)) SQLKIT_TRY(parse_expr());
  if (at(KW_ON) && peek(1, KW_OVERFLOW)) {
    while (!at(TokenKind::RParen) && !at(TokenKind::Eof)) advance();
  }
  SQLKIT_TRY(expect(TokenKind::RParen));
  had_arg_order_by_ = ordered;
  return true;
}

// WITHIN GROUP (...), FILTER (WHERE ...), IGNORE NULLS, OVER (...) after a call.
bool Parser::parse_function_tail() {
  const bool ordered_args = had_arg_order_by_;
  had_arg_order_by_ = false;
  if (at(KW_WITHIN) && peek(1, KW_GROUP)) {
    if (ordered_args) return fail("no ORDER BY in the arguments of an ordered-set aggregate");
    advance();
    advance();
    SQLKIT_TRY(expect(TokenKind::LParen));
    SQLKIT_TRY(parse_order_by());
    SQLKIT_TRY(expect(TokenKind::RParen));
  }
  if (at(KW_FILTER) && peek(1, TokenKind::LParen)) {
    advance();
    advance();
    if (!accept(KW_WHERE) && !d_.filter_without_where) return fail("WHERE");
    SQLKIT_TRY(parse_expr());
    SQLKIT_TRY(expect(TokenKind::RParen));
  }
  if ((at(KW_IGNORE) || at(KW_RESPECT)) && peek(1, KW_NULLS)) {
    advance();
    advance();
  }
  if (at(KW_FROM) && (peek(1, KW_FIRST) || peek(1, KW_LAST))) {
    advance();
    advance();
  }
  if (accept(KW_OVER)) {
    if (at(TokenKind::LParen)) return parse_window_spec();
    return parse_ident("a window");
  }
  return true;
}

bool Parser::parse_window_spec() {
  SQLKIT_TRY(expect(TokenKind::LParen));
  if (is_ident(tok()) && !at(KW_PARTITION) && !at(KW_ORDER) && !at(KW_ROWS) && !at(KW_RANGE) &&
      !at(KW_GROUPS))
    advance();
  if (at(KW_PARTITION)) {
    advance();
    SQLKIT_TRY(expect(KW_BY));
    SQLKIT_TRY(parse_expr_list());
  }
  if (at(KW_ORDER)) SQLKIT_TRY(parse_order_by());
  if (at(KW_ROWS) || at(KW_RANGE) || at(KW_GROUPS)) {
    advance();
    auto bound = [&]() -> bool {
      if (accept(KW_UNBOUNDED)) {
        if (accept(KW_PRECEDING) || accept(KW_FOLLOWING)) return true;
        return fail("PRECEDING or FOLLOWING");
      }
      if (accept(KW_CURRENT)) return expect(KW_ROW);
      SQLKIT_TRY(parse_expr(Prec::Add));
      if (accept(KW_PRECEDING) || accept(KW_FOLLOWING)) return true;
      return fail("PRECEDING or FOLLOWING");
    };
    if (accept(KW_BETWEEN)) {
      SQLKIT_TRY(bound());
      SQLKIT_TRY(expect(KW_AND));
      SQLKIT_TRY(bound());
    } else {
      SQLKIT_TRY(bound());
    }
    if (accept(KW_EXCLUDE)) {
      if (accept(KW_CURRENT)) {
        SQLKIT_TRY(expect(KW_ROW));
      } else if (accept(KW_NO)) {
        SQLKIT_TRY(expect(KW_OTHERS));
      } else if (!accept(KW_GROUP) && !accept(KW_TIES)) {
        return fail("CURRENT ROW, GROUP, TIES or NO OTHERS");
      }
    }
  }
  return expect(TokenKind::RParen);
}

bool Parser::parse_expr_list() {
  SQLKIT_TRY(parse_expr());
  while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_expr());
  return true;
}

// ---------------------------------------------------------------------------------------------
// Data types

bool Parser::expect_angle_close() {
  if (pending_gt_ > 0) {
    --pending_gt_;
    return true;
  }
  if (accept(TokenKind::Gt)) return true;
  if (at(TokenKind::ShiftRight)) {
    advance();
    pending_gt_ = 1;
    return true;
  }
  return fail(">");
}

bool Parser::parse_type() {
  SQLKIT_DEPTH();
  if (!(at(TokenKind::Word) || at(TokenKind::QuotedIdent) || at(TokenKind::Template)))
    return fail("a data type");
  const Kw k = tok().keyword;
  advance();
  if (d_.angle_bracket_types && at(TokenKind::Lt) && takes_angle_arguments(k)) {
    advance();
    while (true) {
      if (k == KW_STRUCT && (is_ident(tok()) || at(TokenKind::Word)) &&
          !peek(1, TokenKind::Comma) && !peek(1, TokenKind::Gt) && !peek(1, TokenKind::Lt) &&
          !peek(1, TokenKind::ShiftRight) && !peek(1, TokenKind::LParen))
        advance();  // field name
      SQLKIT_TRY(parse_type());
      if (pending_gt_ > 0) break;
      if (!accept(TokenKind::Comma)) break;
    }
    SQLKIT_TRY(expect_angle_close());
  }
  while (at(TokenKind::Dot)) {
    advance();
    SQLKIT_TRY(parse_name_part_after_dot());
  }
  // Multi-word type names and modifiers.
  while (true) {
    if (has_flag(tok(), KF_TYPE_WORD)) {
      if ((at(KW_CHARACTER) && peek(1, KW_SET))) break;
      advance();
      continue;
    }
    if (at(TokenKind::LParen)) {
      SQLKIT_TRY(parse_bracketed());
      continue;
    }
    if ((at(KW_WITH) || at(KW_WITHOUT)) && peek(1, KW_TIME) && peek(2, KW_ZONE)) {
      advance();
      advance();
      advance();
      continue;
    }
    if (k == KW_INTERVAL && has_flag(tok(), KF_INTERVAL_UNIT)) {
      advance();
      if (accept(KW_TO)) SQLKIT_TRY(parse_ident_or_keyword());
      continue;
    }
    break;
  }
  if ((at(KW_CHARACTER) && peek(1, KW_SET)) || at(KW_CHARSET)) {
    if (accept(KW_CHARACTER))
      advance();
    else
      advance();
    SQLKIT_TRY(parse_ident_or_keyword());
  }
  while (at(TokenKind::LBracket) &&
         (peek(1, TokenKind::RBracket) ||
          (peek(1, TokenKind::Number) && peek(2, TokenKind::RBracket)))) {
    advance();
    if (at(TokenKind::Number)) advance();
    advance();
  }
  if (at(KW_ARRAY) && !peek(1, TokenKind::LParen)) {
    advance();
    if (at(TokenKind::LBracket)) {
      advance();
      if (at(TokenKind::Number)) advance();
      SQLKIT_TRY(expect(TokenKind::RBracket));
    }
  }
  return true;
}

}  // namespace sqlkit
