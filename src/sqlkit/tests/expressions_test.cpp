// Expressions: the special infix forms, the primaries with a shape of their own, data types, and
// where a malformed one is rejected.

#include <gtest/gtest.h>

#include <ostream>

#include "sqlkit/dialect_caps.h"
#include "sqlkit/script.h"

namespace sqlkit {
namespace {

using D = DialectKind;

// error holds the exact full message the parse must fail with; a null error means the text must
// parse.
struct ExprCase {
  DialectKind dialect;
  const char* sql;
  const char* error;  // nullptr: the text parses
};

// googletest prints a parameter through a PrintTo found by argument-dependent lookup, so a failing
// case shows its SQL rather than the bytes of the struct.
void PrintTo(const ExprCase& c, std::ostream* os) {
  *os << c.sql;
}

class ExpressionTest : public ::testing::TestWithParam<ExprCase> {};

TEST_P(ExpressionTest, ReadsOrRejectsAtTheFault) {
  const ExprCase& c = GetParam();
  auto script = parse(c.sql, dialect(c.dialect));
  if (c.error == nullptr) {
    // The message is read only when the parse failed, because error() belongs to a failed result.
    EXPECT_TRUE(script.ok()) << c.sql << "\n" << (script.ok() ? "" : script.error().message);
  } else {
    ASSERT_FALSE(script.ok()) << c.sql;
    // The whole message is compared, so a change in wording, token spelling or column breaks these
    // cases.
    EXPECT_EQ(script.error().message, c.error) << c.sql;
  }
}

// Mostly the infix forms peculiar to one dialect; MsSql also takes "> =" and "< >" with a space
// between the signs. In the BETWEEN case, "SELECT a BETWEEN b " is 19 characters, so the = that
// ends the lower bound is reported at column 20 where AND was expected.
const ExprCase kInfixForms[] = {
    {D::Ansi,
     "SELECT a IS NOT DISTINCT FROM b, a IS NOT NULL, a IS UNKNOWN, j IS JSON OBJECT, "
     "s IS NFC NORMALIZED FROM t",
     nullptr},
    {D::Ansi,
     "SELECT * FROM t WHERE a NOT BETWEEN SYMMETRIC 1 AND 2 AND b NOT IN (1, 2) "
     "AND c NOT LIKE 'x%' ESCAPE '!' OR NOT d",
     nullptr},
    {D::Postgres,
     "SELECT a SIMILAR TO 'x' ESCAPE '#', a NOT ILIKE ANY (ARRAY['a']), a = ANY (SELECT b FROM u), "
     "a ISNULL, b NOTNULL, c IN (), x || ALL (y) FROM t",
     nullptr},
    {D::Postgres,
     "SELECT ts AT TIME ZONE 'UTC' AT TIME ZONE 'CET', ts AT LOCAL, s COLLATE \"C\", "
     "x::numeric(10, 2)[], a[1:2][3], a[:2], (r).f, -x ^ 2, a @> b FROM t",
     nullptr},
    {D::MySql, "SELECT a REGEXP 'x', a NOT RLIKE 'y', a DIV 2, a MOD 2, a XOR b, a <=> b FROM t",
     nullptr},
    {D::MySql, "SELECT 1 MEMBER OF ('[1, 2]'), BINARY s = 'A', x := 1", nullptr},
    {D::MsSql, "SELECT @n += 1, @m *= 2 FROM t WHERE a > = 1 AND b < > 2", nullptr},
    {D::Snowflake, "SELECT src:a.b::string, src:\"c\"[0] FROM t", nullptr},
    {D::Ansi, "SELECT a IS 1",
     "Expected: NULL, TRUE, FALSE or DISTINCT FROM, found: 1 at Line: 1, "
     "Column: 13"},
    {D::Ansi, "SELECT a BETWEEN 1 OR 2", "Expected: AND, found: OR at Line: 1, Column: 20"},
    // the bounds of BETWEEN bind tighter than a comparison
    {D::Ansi, "SELECT a BETWEEN b = c AND d", "Expected: AND, found: = at Line: 1, Column: 20"},
    {D::Postgres, "SELECT a SIMILAR 'x'", "Expected: TO, found: 'x' at Line: 1, Column: 18"},
    {D::Postgres, "SELECT ts AT TIME 'UTC'", "Expected: ZONE, found: 'UTC' at Line: 1, Column: 19"},
    {D::Snowflake, "SELECT src:+1 FROM t",
     "Expected: a path element, found: + at Line: 1, Column: 12"},
};
// Three suites share the one TEST_P body above; the first argument prefixes the test names.
INSTANTIATE_TEST_SUITE_P(Infix, ExpressionTest, ::testing::ValuesIn(kInfixForms));

// Primaries whose syntax is not a plain call. In the errors, the column names the token where the
// form went wrong: EXISTS wants a query, so "SELECT EXISTS (1)" fails at the parenthesis, column
// 15, not at the 1. An ORDER BY inside string_agg is rejected only once WITHIN GROUP follows, so
// the error points at WITHIN, column 33. GROUPING SETS is rejected after HAVING, where only an
// expression is expected.
const ExprCase kPrimaries[] = {
    {D::Ansi,
     "SELECT CAST(x AS int), TRIM(BOTH 'x' FROM y), TRIM(LEADING FROM y), SUBSTRING(s FROM 1 FOR "
     "2), "
     "POSITION('a' IN s), OVERLAY(s PLACING 'x' FROM 1 FOR 2), EXTRACT(YEAR FROM d), "
     "CASE WHEN a THEN 1 ELSE 2 END, CASE a WHEN 1 THEN 2 END, EXISTS (SELECT 1 FROM u) FROM t",
     nullptr},
    {D::Postgres,
     "SELECT INTERVAL '1' DAY TO SECOND, INTERVAL '2 hours', ROW(1, 2), ROW(), "
     "TIMESTAMP(3) WITH TIME ZONE '2020-01-01', int4 '1', COLLATION FOR (s), ARRAY(SELECT 1), "
     "ARRAY[1, 2], SUBSTRING(s SIMILAR 'a' ESCAPE '#'), f(VARIADIC a), g(x => 1)",
     nullptr},
    // a unit word where no alias may stand: read as a unit or rejected
    {D::Postgres,
     "SELECT 1 FROM t WHERE a > INTERVAL '1' YEARS AND b < INTERVAL '2' MILLISECONDS "
     "AND c = INTERVAL '3' DAY_SECOND AND d = INTERVAL '4' ISODOW",
     nullptr},
    {D::Postgres,
     "SELECT percentile_cont(0.5) WITHIN GROUP (ORDER BY x), count(*) FILTER (WHERE x > 1), "
     "string_agg(x, ',' ORDER BY x), first_value(x) IGNORE NULLS OVER w, "
     "sum(x) OVER (w PARTITION BY a ORDER BY b ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW "
     "EXCLUDE NO OTHERS), sum(x) OVER (RANGE 3 PRECEDING) FROM t",
     nullptr},
    {D::MySql,
     "SELECT d + INTERVAL 1 DAY_SECOND, CONVERT(x USING utf8mb4), CONVERT(x, CHAR), "
     "GROUP_CONCAT(DISTINCT a ORDER BY a SEPARATOR ';'), _utf8mb4 'x' FROM t",
     nullptr},
    {D::MsSql,
     "SELECT CONVERT(varchar(10), d, 120), TRY_CONVERT(int, s), NEXT VALUE FOR s.seq, "
     "geography::Point(1, 2, 4326), PARSE(s AS date USING 'de-DE') FROM t",
     nullptr},
    {D::BigQuery,
     "SELECT STRUCT<a INT64>(1), STRUCT(1 AS a, 'x' AS b), ARRAY<INT64>[1, 2], "
     "EXTRACT(DAYOFWEEK FROM d), DATE_DIFF(a, b, ISOWEEK), ARRAY_AGG(x HAVING MAX y), "
     "SAFE_CAST(x AS NUMERIC), JSON '{}' FROM t",
     nullptr},
    {D::DuckDb, "SELECT list_transform(l, lambda x: x + 1), [x * 2 FOR x IN l IF x > 0], {'a': 1}",
     nullptr},
    {D::Ansi, "SELECT EXISTS (1)", "Expected: a query, found: ( at Line: 1, Column: 15"},
    {D::Ansi, "SELECT CASE a END", "Expected: WHEN, found: END at Line: 1, Column: 15"},
    {D::Ansi, "SELECT EXTRACT(1 FROM d)", "Expected: a date part, found: 1 at Line: 1, Column: 16"},
    {D::Postgres, "SELECT INTERVAL '1' DAY TO 'x'",
     "Expected: a unit, found: 'x' at Line: 1, Column: 28"},
    {D::Postgres, "SELECT string_agg(x ORDER BY x) WITHIN GROUP (ORDER BY x) FROM t",
     "Expected: no ORDER BY in the arguments of an ordered-set aggregate, found: WITHIN at Line: "
     "1, Column: 33"},
    {D::Postgres, "SELECT count(*) FILTER (x > 1) FROM t",
     "Expected: WHERE, found: x at Line: 1, Column: 25"},
    {D::Postgres, "SELECT sum(x) OVER (ROWS UNBOUNDED)",
     "Expected: PRECEDING or FOLLOWING, found: ) at Line: 1, Column: 35"},
    {D::Postgres, "SELECT sum(x) OVER (ROWS 1 PRECEDING EXCLUDE ALL)",
     "Expected: CURRENT ROW, GROUP, TIES or NO OTHERS, found: ALL at Line: 1, Column: 46"},
    {D::Postgres, "SELECT 1 FROM t GROUP BY a HAVING GROUPING SETS",
     "Expected: an expression, found: GROUPING at Line: 1, Column: 35"},
};
// The primaries suite, under the prefix Primaries.
INSTANTIATE_TEST_SUITE_P(Primaries, ExpressionTest, ::testing::ValuesIn(kPrimaries));

// Data types as CAST targets: multi-word names, array suffixes, qualified names and nested angle
// brackets. An unclosed ARRAY<INT64 fails at the ) in column 29, where > was expected.
const ExprCase kTypes[] = {
    {D::Postgres,
     "SELECT CAST(x AS DOUBLE PRECISION), CAST(y AS CHARACTER VARYING(10)), "
     "CAST(z AS TIMESTAMP WITHOUT TIME ZONE), CAST(i AS INTERVAL HOUR TO MINUTE), "
     "CAST(a AS int[3][]), CAST(b AS pg_catalog.text), CAST(c AS varchar(5) ARRAY[2]), "
     "CAST(d AS NATIONAL CHARACTER LARGE OBJECT)",
     nullptr},
    {D::MySql,
     "SELECT CAST(x AS UNSIGNED), CAST(x AS SIGNED INTEGER), CAST(y AS CHAR CHARACTER SET utf8), "
     "CAST(z AS DECIMAL(10, 2) ZEROFILL)",
     nullptr},
    // '>>' closes two angle brackets at once, '>>>' three
    {D::BigQuery,
     "SELECT CAST(x AS ARRAY<STRUCT<a INT64, b ARRAY<STRING>>>), CAST(y AS ARRAY<ARRAY<INT64>>), "
     "CAST(z AS RANGE<DATE>)",
     nullptr},
    {D::BigQuery, "SELECT CAST(x AS ARRAY<INT64)", "Expected: >, found: ) at Line: 1, Column: 29"},
    {D::Ansi, "SELECT CAST(x AS 1)", "Expected: a data type, found: 1 at Line: 1, Column: 18"},
};
// The types suite, under the prefix Types.
INSTANTIATE_TEST_SUITE_P(Types, ExpressionTest, ::testing::ValuesIn(kTypes));

}  // namespace
}  // namespace sqlkit
