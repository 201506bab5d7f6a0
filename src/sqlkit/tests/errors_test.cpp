// Text that is not SQL of the dialect is rejected at the right place; deep nesting is an error.

#include <gtest/gtest.h>

#include <string>

#include "../tools/worker_stack.h"
#include "sqlkit/dialect_caps.h"
#include "sqlkit/script.h"

namespace sqlkit {
namespace {

// One rejected input: the dialect it is parsed in and the line and column, both counted from 1,
// that the error must report.
struct ErrorCase {
  DialectKind dialect;
  const char* sql;
  std::uint32_t line;
  std::uint32_t column;
};

class ErrorPositionTest : public ::testing::TestWithParam<ErrorCase> {};

// Only the position is checked here, not the text; ASSERT_FALSE ends the case before error() is
// read on a parse that succeeded.
TEST_P(ErrorPositionTest, RejectsAtTheFault) {
  const ErrorCase& c = GetParam();
  auto script = parse(c.sql, dialect(c.dialect));
  ASSERT_FALSE(script.ok()) << c.sql;
  EXPECT_EQ(script.error().line, c.line) << script.error().message;
  EXPECT_EQ(script.error().column, c.column) << script.error().message;
}

using D = DialectKind;

// The column points at the offending token, e.g. Ansi rejects "SELECT FROM WHERE" at FROM, column
// 8. At end of input it is one past the last character: "SELECT * FROM t WHERE" has 21 characters,
// so EOF is column 22, and on the third line "FROM t WHERE (a = 1" (19 characters) it is column
// 20.
const ErrorCase kErrors[] = {
    {D::Ansi, "SELECT FROM WHERE", 1, 8},
    {D::Postgres, "SELECT FROM WHERE", 1, 13},  // an empty select list is fine there
    {D::Ansi, "SELECT * FROM t WHERE", 1, 22},
    {D::Ansi, "SELECT a,\n  b\nFROM t WHERE (a = 1", 3, 20},
    {D::Ansi, "SELECT * FROM t JOIN", 1, 21},
    {D::Ansi, "SELECT 1 +", 1, 11},
    {D::Ansi, "SELECT * FROM t t2 t3", 1, 20},
    {D::Ansi, "SELECT 'open", 1, 8},
    {D::Ansi, "SELECT 1 /* open", 1, 10},
    {D::MsSql, "SELECT [open FROM t", 1, 8},
    {D::Ansi, "INSERT INTO t (a) SELEC 1", 1, 19},
    {D::Ansi, "UPDATE t WHERE a = 1", 1, 10},
    {D::Ansi, "CREATE TABLE t (a int,)", 1, 23},
    {D::Postgres, "SELECT 2 !=-;", 1, 13},
    {D::Postgres, "SELECT x FROM t WHERE id = :id", 1, 28},
    {D::Postgres, "SELECT 'é' + é) FROM t", 1, 15},  // columns count characters, not bytes
    {D::MySql, "SELECT * FROM t LIMIT", 1, 22},
    {D::BigQuery, "SELECT ARRAY<INT64>[1, 2", 1, 25},
};

INSTANTIATE_TEST_SUITE_P(Dialects, ErrorPositionTest, ::testing::ValuesIn(kErrors));

// Compares the whole message, "Expected: X, found: Y at Line: L, Column: C" or a lexer message
// such as an unterminated literal; an ASSERT_FALSE in the loop ends the whole test at the first
// case that parses.
TEST(ErrorMessageTest, GoldenMessages) {
  const struct {
    DialectKind dialect;
    const char* sql;
    const char* message;
  } cases[] = {
      {D::Ansi, "SELECT * FROM t WHERE",
       "Expected: an expression, found: EOF at Line: 1, Column: 22"},
      {D::Ansi, "SELECT a\n  , b\nFROM\n  FROM",
       "Expected: a table name, found: FROM at Line: 4, Column: 3"},
      {D::MsSql, "SELECT * FROM t WHERE a = 'x",
       "Unterminated string literal at Line: 1, Column: 27"},
      {D::Postgres, "SELECT * FROM t ORDER a", "Expected: BY, found: a at Line: 1, Column: 23"},
      {D::Ansi, "SELECT (1", "Expected: ), found: EOF at Line: 1, Column: 10"},
      // Brackets are paired before parsing: the first one left open is the error.
      {D::Ansi, "SELECT f(a[1)", "Expected: ], found: ) at Line: 1, Column: 13"},
      {D::MsSql, "SELECT (1\nGO\nSELECT 2)", "Expected: ), found: GO at Line: 2, Column: 1"},
      // UPDATE(col) is a test of a trigger's body only; the batch ends the body.
      {D::MsSql, "CREATE TRIGGER tr ON t AFTER UPDATE AS SELECT 1\nGO\nIF UPDATE(a) SELECT 2",
       "Expected: an expression, found: UPDATE at Line: 3, Column: 4"},
      {D::Postgres, "SELECT 1; SELECT (2; SELECT )",
       "Expected: ), found: ; at Line: 1, Column: 20"},
      {D::Postgres, "CREATE FUNCTION f() RETURNS int LANGUAGE sql AS 'SELECT (1'",
       "Expected: ), found: EOF at Line: 1, Column: 59"},
  };
  // In the Postgres function case the expected column, 59, is that of the closing quote, so an
  // error inside the quoted body is reported in the coordinates of the outer text; in the GO case
  // the parenthesis left open is reported at GO, so it cannot be closed in the next batch.
  for (const auto& c : cases) {
    auto script = parse(c.sql, dialect(c.dialect));
    ASSERT_FALSE(script.ok()) << c.sql;
    EXPECT_EQ(script.error().message, c.message);
  }
}

using fuzzing::on_worker_stack;  // 1 MiB, as a small worker pool has

// Each shape is repeated 20000 times and never closed, so the text is malformed anyway; what is
// checked is that every dialect returns an error instead of overflowing the stack that
// on_worker_stack runs the parse on.
TEST(DepthLimitTest, PathologicalNestingIsAnErrorNotACrash) {
  const std::string shapes[] = {"(",
                                "SELECT (",
                                "SELECT * FROM (",
                                "SELECT -",
                                "SELECT CASE WHEN ",
                                "SELECT ARRAY[",
                                "SELECT f(",
                                "SELECT * FROM a JOIN (",
                                "SELECT 1 WHERE EXISTS (SELECT 1 WHERE ",
                                "SELECT 1 GROUP BY GROUPING SETS (",
                                "SELECT CAST(1 AS ARRAY<"};
  for (const std::string& shape : shapes) {
    std::string sql;
    for (int i = 0; i < 20000; ++i) sql += shape;
    on_worker_stack([&] {
      // Same walk over every kind as elsewhere, from 0 through Generic by enum value.
      for (int k = 0; k <= static_cast<int>(DialectKind::Generic); ++k) {
        auto script = parse(sql, dialect(static_cast<DialectKind>(k)));
        EXPECT_FALSE(script.ok());
      }
    });
  }
}

// Here the brackets balance, so depth alone makes the text fail, and the message must say so;
// rfind with position 0 is a prefix test on the message.
TEST(DepthLimitTest, BalancedDeepNestingIsAnError) {
  const struct {
    const char* head;
    const char* open;
    const char* inner;
    const char* close;
  } shapes[] = {{"SELECT ", "(", "1", ")"},
                {"SELECT * FROM ", "(", "orders", ")"},
                {"", "WITH a AS (", "SELECT 1", ") SELECT 1"}};
  for (const auto& shape : shapes) {
    std::string sql = shape.head;
    for (int i = 0; i < 300000; ++i) sql += shape.open;
    sql += shape.inner;
    for (int i = 0; i < 300000; ++i) sql += shape.close;
    // The ASSERT_FALSE inside the lambda returns from the lambda only, skipping the message check
    // for that shape.
    on_worker_stack([&] {
      auto script = parse(sql, dialect(DialectKind::Ansi));
      ASSERT_FALSE(script.ok());
      EXPECT_EQ(script.error().message.rfind("Expected: less nesting", 0), 0u)
          << script.error().message;
    });
  }
}

// With the case above this bounds the depth limit: 40 levels must parse, 300000 must not.
TEST(DepthLimitTest, OrdinaryNestingParses) {
  std::string sql = "SELECT ";
  for (int i = 0; i < 40; ++i) sql += "(";
  sql += "1";
  for (int i = 0; i < 40; ++i) sql += ")";
  EXPECT_TRUE(parse(sql, dialect(DialectKind::Ansi)).ok());
}

}  // namespace
}  // namespace sqlkit
