// Statement recovery: a statement that cannot be read is skipped to the next boundary, the rest
// is read, and nothing the parser did not read is handed over.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sqlkit/dialect_caps.h"
#include "sqlkit/script.h"

namespace sqlkit {
namespace {

using D = DialectKind;

struct Outcome {
  std::vector<std::string> relations;
  std::vector<std::string> skipped;  // the skipped texts
  std::string first_error;
};

Outcome recover(std::string_view sql, D kind) {
  Outcome out;
  auto script = parse(sql, dialect(kind), ParseOptions{.skip_unreadable_statements = true});
  if (!script.ok()) {
    out.first_error = "failed: " + script.error().message;
    return out;
  }
  visit_relations(*script, [&](RelationRef& ref) {
    out.relations.push_back(to_sql(ref.name));
    return VisitControl::Continue;
  });
  for (const SkippedStatement& s : script->skipped_statements()) {
    out.skipped.emplace_back(sql.substr(s.begin, s.end - s.begin));
    if (out.first_error.empty()) out.first_error = s.error.message;
  }
  return out;
}

TEST(StatementRecovery, SkipsToTheNextBoundaryAndReadsTheRest) {
  const struct {
    D dialect;
    const char* sql;
    std::vector<std::string> relations;
    std::vector<std::string> skipped;
    const char* first_error;
  } cases[] = {
      // Inside a procedure body: the block goes on after the skipped statement.
      {D::MsSql,
       "CREATE PROCEDURE p AS\nBEGIN\n  SELECT * FROM a;\n  SELECT * FROM WHERE x = 1;\n"
       "  SELECT * FROM c;\nEND\nGO\nSELECT * FROM d",
       {"a", "c", "d"},
       {"SELECT * FROM WHERE x = 1"},
       "Expected: a table name, found: WHERE at Line: 4, Column: 17"},
      // Inside a CASE: the statement ends at its ';', not at the CASE's END.
      {D::Postgres,
       "SELECT CASE WHEN x THEN FROM END FROM a; SELECT * FROM b;",
       {"b"},
       {"SELECT CASE WHEN x THEN FROM END FROM a"},
       "Expected: an expression, found: FROM at Line: 1, Column: 25"},
      // Without ';', the next statement on the same line goes with the faulty one; the next line
      // that starts a statement is read.
      {D::MsSql,
       "SELECT * FROM WHERE 1 = 1 SELECT * FROM b\nSELECT * FROM c",
       {"c"},
       {"SELECT * FROM WHERE 1 = 1 SELECT * FROM b"},
       "Expected: a table name, found: WHERE at Line: 1, Column: 15"},
      // A ';' inside a string is no boundary; an unterminated string skips the rest.
      {D::MySql,
       "SELECT * FROM a;\nSELECT 'x;y' FROM b WHERE;\nSELECT 'oops FROM c;\nSELECT 1 FROM d;",
       {"a"},
       {"SELECT 'x;y' FROM b WHERE", "SELECT 'oops FROM c;\nSELECT 1 FROM d;"},
       "Expected: an expression, found: ; at Line: 2, Column: 26"},
      // Several faults in one file, brackets left open included.
      {D::Ansi,
       "SELECT * FROM a; SELECT (1 FROM x; SELECT * FROM b; DELETE; SELECT * FROM c;",
       {"a", "b", "c"},
       {"SELECT (1 FROM x", "DELETE"},
       "Expected: ), found: FROM at Line: 1, Column: 28"},
  };
  for (const auto& c : cases) {
    const Outcome got = recover(c.sql, c.dialect);
    EXPECT_EQ(got.relations, c.relations) << c.sql;
    EXPECT_EQ(got.skipped, c.skipped) << c.sql;
    EXPECT_EQ(got.first_error, c.first_error) << c.sql;
    EXPECT_FALSE(parse(c.sql, dialect(c.dialect)).ok()) << "only with recovery: " << c.sql;
  }
}

TEST(StatementRecovery, ATextThatParsesIsTheSameWithIt) {
  const char* sql = "WITH c AS (SELECT * FROM a) SELECT * FROM c JOIN b ON 1 = 1;";
  const Outcome got = recover(sql, D::Postgres);
  EXPECT_EQ(got.relations, (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_TRUE(got.skipped.empty());
}

TEST(StatementRecovery, ReplacementsNeverReachSkippedText) {
  const std::string sql = "SELECT * FROM orders; SELECT * FROM orders WHERE; SELECT 1 FROM orders";
  auto script = parse(sql, dialect(D::Ansi), ParseOptions{.skip_unreadable_statements = true});
  ASSERT_TRUE(script.ok());
  visit_relations(*script, [](RelationRef& ref) {
    ref.name.parts.assign(1, IdentPart{"{{ ref('orders') }}"});
    return VisitControl::Continue;
  });
  EXPECT_EQ(print(*script),
            "SELECT * FROM {{ ref('orders') }}; SELECT * FROM orders WHERE; SELECT 1 FROM "
            "{{ ref('orders') }}");
}

}  // namespace
}  // namespace sqlkit
