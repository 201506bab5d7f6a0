// Which relation names the visitor hands over, with role and kind, per dialect.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sqlkit/debug.h"
#include "sqlkit/dialect_caps.h"
#include "sqlkit/script.h"

namespace sqlkit {
namespace {

// One parameterized case: the text, the dialect it is read in, and the exact list relations_of
// must return. An empty list means no name may be handed over at all, as for the FROM that holds
// only dbt templates and for the DROP and GRANT ON SCHEMA statements.
struct RelationCase {
  // Picks the rules for folding and quoting. For the same WITH `X` ... FROM x, `x` text, MySQL
  // marks both references as the CTE. In Snowflake the quoted "x" stays a table apart from the CTE
  // "X".
  DialectKind dialect;
  const char* sql;
  // Each entry is the role word, the kind word and the name as to_sql prints it, with its original
  // quotes, joined by single spaces. " cte" is added when the name refers to a WITH name in scope.
  // Order and repeats count, because the vector is compared whole.
  std::vector<std::string> expected;  // "role kind name" in source order; "cte" marks CTE names
};

// Renders each relation the visitor hands over as one line, in the order it visits them. A parse
// failure is reported as a non-fatal failure carrying the parser's message, and it yields an empty
// list, which then differs from any non-empty expectation.
std::vector<std::string> relations_of(const char* sql, DialectKind dialect_kind) {
  auto script = parse(sql, dialect(dialect_kind));
  // This is EXPECT and not ASSERT because gtest's ASSERT macros cannot return a value from this
  // function. The failure is recorded, and the return below ends the helper.
  EXPECT_TRUE(script.ok()) << (script.ok() ? "" : script.error().message);
  std::vector<std::string> out;
  if (!script.ok()) return out;
  visit_relations(*script, [&](RelationRef& ref) {
    // relation_role_name and relation_kind_name give the words seen in kCases, such as
    // "delete_using", "table_function" or "temp_table". to_sql keeps each part's quote and
    // escapes, so [dbo].[Or]]ders] prints with its doubled bracket.
    std::string line = std::string(relation_role_name(ref.role)) + " " +
                       std::string(relation_kind_name(ref.kind)) + " " + to_sql(ref.name);
    // names_cte marks a reference that resolves to a CTE in scope. In WITH s ... DELETE FROM s
    // USING s, only the USING reference is marked, and the target is listed as a plain table.
    if (ref.names_cte) line += " cte";
    out.push_back(line);
    // Continue keeps the walk going through every statement, subquery and CTE body, so the list
    // covers the whole script and not just its first relation.
    return VisitControl::Continue;
  });
  return out;
}

// Fixture for the parameterized suite. It holds no state, and each instance only reads its
// RelationCase through GetParam.
class RelationsTest : public ::testing::TestWithParam<RelationCase> {};

// Compares the whole rendered list, so a missing, extra or reordered relation fails. Streaming the
// SQL into the message shows which case failed.
TEST_P(RelationsTest, HandsOverNamesWithRoles) {
  const RelationCase& c = GetParam();
  EXPECT_EQ(relations_of(c.sql, c.dialect), c.expected) << c.sql;
}

using D = DialectKind;

const RelationCase kCases[] = {
    // A migrated FROM keeps its range variable: the path after a ref is still no table.
    {D::BigQuery,
     "SELECT * FROM {{ ref('orders') }}, orders.items, {{ ref('x') }} AS o, o.lines",
     {}},
    // Queries: joins, subqueries anywhere, set operations, derived tables.
    {D::Ansi,
     "SELECT * FROM a JOIN b ON a.id = b.id LEFT JOIN (SELECT x FROM c) d ON 1 = 1 "
     "WHERE a.x IN (SELECT y FROM e) UNION SELECT 1 FROM f",
     {"from table a", "from table b", "from table c", "from table e", "from table f"}},
    {D::Postgres,
     "SELECT (SELECT max(v) FROM s.t) AS m, x FROM ONLY p, LATERAL (SELECT 1) l",
     {"from table s.t", "from table p"}},
    {D::Postgres,
     "SELECT * FROM ((SELECT 1 FROM a) s JOIN b ON true) j, generate_series(1, 3) g",
     {"from table a", "from table b", "from table_function generate_series"}},
    // Aliases and keywords: reserved words never become aliases, non-reserved ones do.
    {D::Ansi, "SELECT 1 FROM t WHERE x = 1", {"from table t"}},
    {D::Postgres, "SELECT name FROM type value WHERE key = 1", {"from table type"}},
    // CTE scopes: the names of WITH are flagged, in bodies, the main query and subqueries.
    {D::Postgres,
     "WITH a AS (SELECT * FROM b), c AS (SELECT * FROM a) "
     "SELECT * FROM c JOIN d ON true WHERE EXISTS (SELECT 1 FROM a)",
     {"from table b", "from table a cte", "from table c cte", "from table d", "from table a cte"}},
    {D::Postgres,
     "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT * FROM r",
     {"from table r cte", "from table r cte"}},
    {D::Postgres,
     "SELECT * FROM (WITH x AS (SELECT 1) SELECT * FROM x) s, x",
     {"from table x cte", "from table x"}},
    // A CTE comes into scope after its body, also for a WITH nested in an earlier body; a
    // recursive inner WITH sees its own names, a plain one only the outer ones.
    {D::Postgres,
     "WITH a AS (WITH b AS (SELECT * FROM c) SELECT * FROM b), c AS (SELECT 1) SELECT * FROM a",
     {"from table c", "from table b cte", "from table a cte"}},
    {D::Postgres,
     "SELECT * FROM (WITH t AS (SELECT * FROM t) SELECT * FROM t) s, "
     "(WITH RECURSIVE u AS (SELECT * FROM u) SELECT * FROM u) v",
     {"from table t", "from table t cte", "from table u cte", "from table u cte"}},
    // Only names read from may be CTEs outside T-SQL: the targets are tables.
    {D::Postgres,
     "WITH s AS (SELECT 1 AS id) MERGE INTO s USING s AS src ON true WHEN MATCHED THEN DELETE",
     {"merge_target table s", "merge_source table s cte"}},
    {D::Postgres,
     "WITH s AS (SELECT 1 AS id) DELETE FROM s USING s AS x",
     {"delete_target table s", "delete_using table s cte"}},
    {D::MsSql,
     "WITH s AS (SELECT 1 AS id) SELECT * INTO s FROM s",
     {"select_into table s", "from table s cte"}},
    // Quoted names: escapes inside, and folding where quoted names keep their letters.
    {D::Postgres,
     "WITH \"a\"\"b\" AS (SELECT 1) SELECT * FROM \"a\"\"b\", \"A\"\"b\"",
     {"from table \"a\"\"b\" cte", "from table \"A\"\"b\""}},
    {D::Snowflake,
     "WITH \"X\" AS (SELECT 1) SELECT * FROM x, \"x\"",
     {"from table x cte", "from table \"x\""}},
    {D::MySql,
     "WITH `X` AS (SELECT 1) SELECT * FROM x, `x`",
     {"from table x cte", "from table `x` cte"}},
    // BigQuery array paths: of a CTE's alias too, and only while the range variable is in scope.
    {D::BigQuery, "WITH o AS (SELECT [1] AS items) SELECT * FROM o, o.items", {"from table o cte"}},
    {D::BigQuery,
     "SELECT * FROM orders o; SELECT * FROM o.items",
     {"from table orders", "from table o.items"}},
    {D::BigQuery,
     "SELECT * FROM orders o WHERE o.id IN (SELECT id FROM o.items, shop.items)",
     {"from table orders", "from table shop.items"}},
    {D::BigQuery,
     "DELETE FROM sales.orders o WHERE EXISTS (SELECT 1 FROM o.items i WHERE i.qty = 0); "
     "UPDATE sales.orders SET n = (SELECT COUNT(*) FROM orders.items) WHERE TRUE; "
     "UPDATE sales.orders o SET n = 1 FROM sales.stock s, s.bins WHERE TRUE",
     {"delete_target table sales.orders", "update_target table sales.orders",
      "update_target table sales.orders", "from table sales.stock"}},
    // DML.
    {D::Postgres,
     "INSERT INTO t (a) SELECT a FROM s ON CONFLICT (a) DO UPDATE SET a = 1 RETURNING a",
     {"insert_target table t", "from table s"}},
    {D::Postgres,
     "UPDATE t SET a = u.a FROM u WHERE t.id = u.id",
     {"update_target table t", "from table u"}},
    {D::Postgres,
     "DELETE FROM t USING u JOIN v ON true WHERE t.id = u.id",
     {"delete_target table t", "delete_using table u", "delete_using table v"}},
    {D::MsSql,
     "DELETE o FROM dbo.Orders o JOIN #gone g ON g.id = o.id",
     {"delete_using table dbo.Orders", "delete_using temp_table #gone"}},
    {D::MsSql,
     "UPDATE o SET o.v = 1 FROM dbo.Orders AS o; UPDATE t SET v = 1 FROM t JOIN u ON 1 = 1",
     {"from table dbo.Orders", "update_target table t", "from table t", "from table u"}},
    // An alias names the target up to ASCII letter case only: À and à are two names.
    {D::MsSql,
     "UPDATE O SET v = 1 FROM dbo.Orders o; UPDATE \u00e0 SET v = 1 FROM dbo.t \u00c0",
     {"from table dbo.Orders", "update_target table \u00e0", "from table dbo.t"}},
    {D::MsSql,
     "MERGE INTO dbo.t AS tgt USING (SELECT * FROM s) AS src ON tgt.id = src.id "
     "WHEN MATCHED THEN UPDATE SET v = src.v WHEN NOT MATCHED THEN INSERT (v) VALUES (src.v);",
     {"merge_target table dbo.t", "from table s"}},
    {D::Postgres,
     "MERGE INTO t USING s ON t.id = s.id WHEN MATCHED THEN DELETE",
     {"merge_target table t", "merge_source table s"}},
    {D::MySql,
     "REPLACE INTO t SELECT * FROM s; INSERT INTO u VALUES (1) ON DUPLICATE KEY UPDATE a = 2",
     {"insert_target table t", "from table s", "insert_target table u"}},
    {D::DuckDb, "SELECT * FROM (TABLE a UNION TABLE b) t", {"from table a", "from table b"}},
    {D::MySql,
     "SELECT j.* FROM t, JSON_TABLE(t.doc, '$[*]' COLUMNS (id INT PATH '$.id')) AS j",
     {"from table t", "from table_function JSON_TABLE"}},
    {D::Snowflake,
     "SELECT * FROM t ASOF JOIN u MATCH_CONDITION (t.ts >= u.ts) ON t.k = u.k",
     {"from table t", "from table u"}},
    {D::MySql,
     "SELECT * FROM (t1 AS a, t2 AS b) JOIN t3 ON t3.id = a.id",
     {"from table t1", "from table t2", "from table t3"}},
    // Words that qualify a clause, never names: SELECT flags, join hints, search order, NOCYCLE.
    {D::MySql,
     "SELECT DISTINCTROW SQL_NO_CACHE SQL_CALC_FOUND_ROWS SQL_BUFFER_RESULT a FROM t;\n"
     "ALTER ONLINE IGNORE TABLE u ADD COLUMN c INT",
     {"from table t", "alter_table table u"}},
    {D::MsSql,
     "SELECT * FROM a INNER REMOTE JOIN b ON a.id = b.id",
     {"from table a", "from table b"}},
    {D::Postgres,
     "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
     "SEARCH BREADTH FIRST BY n SET o SELECT * FROM r",
     {"from table r cte", "from table r cte"}},
    {D::Generic,
     "SELECT * FROM emp START WITH mgr IS NULL CONNECT BY NOCYCLE PRIOR id = mgr",
     {"from table emp"}},
    // SQL Server: temp tables, table variables, SELECT INTO, APPLY, hints, no semicolons.
    {D::MsSql,
     "SELECT TOP 10 * INTO #tmp FROM [dbo].[Or]]ders] o WITH (NOLOCK) CROSS APPLY fn(o.id) f\n"
     "INSERT INTO @t SELECT 1\nUPDATE x SET a = 1",
     {"select_into temp_table #tmp", "from table [dbo].[Or]]ders]", "from table_function fn",
      "insert_target table_variable @t", "update_target table x"}},
    // DDL and the other statements that name a table.
    {D::Postgres,
     "CREATE TABLE IF NOT EXISTS s.t (id int PRIMARY KEY, v text REFERENCES r)",
     {"create_table table s.t", "references table r"}},
    {D::Postgres,
     "CREATE TEMP TABLE t AS SELECT * FROM s",
     {"create_table table t", "from table s"}},
    {D::Postgres, "CREATE VIEW v AS SELECT * FROM s", {"create_view table v", "from table s"}},
    {D::Postgres,
     "CREATE UNIQUE INDEX CONCURRENTLY i ON ONLY t USING btree (a)",
     {"create_index table t"}},
    {D::Postgres,
     "ALTER TABLE IF EXISTS ONLY t ADD COLUMN c int; ALTER VIEW v RENAME TO w",
     {"alter_table table t", "alter_view table v"}},
    {D::Postgres,
     "TRUNCATE a, ONLY b RESTART IDENTITY; ANALYZE VERBOSE c (x), d",
     {"truncate table a", "truncate table b", "analyze table c", "analyze table d"}},
    {D::Postgres,
     "CREATE POLICY p ON t USING (owner = current_user); ALTER POLICY p ON u TO r",
     {"policy table t", "policy table u"}},
    {D::Postgres, "SELECT * INTO TEMP n FROM t", {"select_into table n", "from table t"}},
    // Dropped objects and objects other than tables are handed over by no statement.
    {D::Postgres,
     "DROP TABLE t; DROP VIEW v; CREATE SEQUENCE s; ALTER SEQUENCE s RESTART; REINDEX INDEX i; "
     "GRANT USAGE ON SCHEMA s TO r; GRANT EXECUTE ON FUNCTION f() TO r; GRANT ALL ON ALL TABLES "
     "IN SCHEMA s TO r; COMMENT ON SCHEMA s IS 'x'; COMMENT ON FUNCTION f() IS 'y'; CLUSTER",
     {}},
    // Every other position that names a table.
    {D::Postgres,
     "CREATE MATERIALIZED VIEW mv AS SELECT * FROM s",
     {"create_view table mv", "from table s"}},
    {D::Postgres,
     "CREATE TABLE c (LIKE p INCLUDING ALL, FOREIGN KEY (a) REFERENCES s.q) INHERITS (u)",
     {"create_table table c", "table_source table p", "references table s.q",
      "table_source table u"}},
    {D::Postgres,
     "CREATE TABLE c PARTITION OF p FOR VALUES IN (1); "
     "CREATE FOREIGN TABLE f (a int OPTIONS (x 'y') REFERENCES r) INHERITS (p) SERVER s",
     {"create_table table c", "table_source table p", "create_table table f", "references table r",
      "table_source table p"}},
    {D::Postgres,
     "CREATE TRIGGER tr AFTER INSERT ON t FOR EACH ROW EXECUTE FUNCTION f(); "
     "CREATE CONSTRAINT TRIGGER ct AFTER UPDATE ON a FROM b FOR EACH ROW EXECUTE FUNCTION f(); "
     "CREATE RULE r AS ON INSERT TO v DO INSTEAD INSERT INTO t VALUES (1); "
     "ALTER RULE r ON v RENAME TO s",
     {"trigger table t", "trigger table a", "trigger table b", "trigger table v",
      "insert_target table t", "trigger table v"}},
    {D::Postgres,
     "GRANT SELECT, UPDATE (a) ON TABLE t, s.u TO r; REVOKE ALL ON v FROM r; "
     "COMMENT ON TABLE t IS 'x'; COMMENT ON COLUMN s.u.c IS 'y'; COMMENT ON MATERIALIZED VIEW mv "
     "IS 'z'; SECURITY LABEL FOR selinux ON TABLE w IS 'l'; SECURITY LABEL ON ROLE r IS 'l'",
     {"grant table t", "grant table s.u", "grant table v", "comment table t", "comment table s.u",
      "comment table mv", "comment table w"}},
    {D::Postgres,
     "LOCK TABLE ONLY t, u IN SHARE MODE; LOCK v; COPY w (a, b) FROM '/f.csv'; "
     "COPY (SELECT * FROM s) TO STDOUT",
     {"lock table t", "lock table u", "lock table v", "load table w", "from table s"}},
    {D::Postgres,
     "CLUSTER t USING i; CLUSTER i ON u; REFRESH MATERIALIZED VIEW CONCURRENTLY mv; "
     "VACUUM ANALYZE a, b; REINDEX TABLE c; CREATE STATISTICS st ON a, b FROM d",
     {"maintenance table t", "maintenance table u", "maintenance table mv", "maintenance table a",
      "maintenance table b", "maintenance table c", "maintenance table d"}},
    {D::Postgres,
     "ALTER TABLE p ATTACH PARTITION c FOR VALUES IN (1); ALTER TABLE c INHERIT q; "
     "ALTER MATERIALIZED VIEW mv RENAME TO mv2; ALTER FOREIGN TABLE f ADD COLUMN x int OPTIONS "
     "(a 'b')",
     {"alter_table table p", "alter_table table c", "alter_table table c", "alter_table table q",
      "alter_view table mv", "alter_table table f"}},
    {D::MySql,
     "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW SET NEW.a = 1; "
     "LOCK TABLES t READ, u AS x WRITE; LOCK INSTANCE FOR BACKUP; HANDLER h OPEN; "
     "OPTIMIZE TABLE a, b; CHECK TABLE c",
     {"trigger table t", "lock table t", "lock table u", "lock table h", "maintenance table a",
      "maintenance table b", "maintenance table c"}},
    {D::MySql,
     "GRANT SELECT ON db.* TO u; GRANT SELECT ON *.* TO u; GRANT SELECT ON db.t TO u; "
     "GRANT EXECUTE ON PROCEDURE p TO u; DESCRIBE t; DESC t c",
     {"grant table db.t", "describe table t", "describe table t"}},
    {D::Snowflake,
     "COPY INTO t FROM @st; COPY INTO @st FROM s; COPY INTO @st FROM (SELECT * FROM q); "
     "COPY FILES INTO @a FROM @b; GRANT SELECT ON VIEW v TO ROLE r; "
     "GRANT USAGE ON ACCOUNT TO ROLE r; CREATE TABLE c CLONE p; DESCRIBE TABLE d",
     {"load table t", "from table s", "from table q", "grant table v", "create_table table c",
      "table_source table p", "describe table d"}},
    {D::DuckDb,
     "DESCRIBE t; SUMMARIZE s; COPY t TO 'f.csv'; COPY FROM DATABASE a TO b; "
     "COMMENT ON COLUMN t.c IS 'x'",
     {"describe table t", "describe table s", "load table t", "comment table t"}},
    {D::MsSql,
     "CREATE STATISTICS st ON dbo.t (a); GRANT SELECT ON dbo.t TO u; GRANT EXECUTE ON dbo.p TO u",
     {"maintenance table dbo.t", "grant table dbo.t"}},
    {D::MsSql,
     "CREATE SYNONYM s FOR dbo.t; CREATE TABLE dbo.e (a int, CONSTRAINT c CONNECTION (n1 TO n2)) "
     "AS EDGE; CREATE TABLE dbo.h (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.old)); "
     "ALTER TABLE dbo.i SET (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.i_old))",
     {"synonym table dbo.t", "create_table table dbo.e", "references table n1",
      "references table n2", "create_table table dbo.h", "table_source table dbo.old",
      "alter_table table dbo.i", "table_source table dbo.i_old"}},
    {D::Snowflake,
     "CREATE STREAM s ON TABLE db.sc.t; CREATE STREAM s2 ON STAGE st",
     {"table_source table db.sc.t"}},
    {D::Snowflake,
     "CREATE PIPE p AUTO_INGEST = TRUE AS COPY INTO t FROM @st; ALTER DYNAMIC TABLE d REFRESH",
     {"load table t", "alter_table table d"}},
    {D::MsSql,
     "DENY SELECT ON dbo.t TO u; DISABLE TRIGGER tr ON dbo.t; ENABLE TRIGGER ALL ON DATABASE",
     {"grant table dbo.t", "trigger table dbo.t"}},
    {D::MySql,
     "RENAME TABLE a TO b, s.c TO s.d; CACHE INDEX e, f INDEX (i) IN c",
     {"alter_table table a", "alter_table table s.c", "maintenance table e",
      "maintenance table f"}},
    {D::MsSql,
     "GRANT SELECT ON OBJECT::dbo.t TO u; RENAME OBJECT dbo.u TO v",
     {"grant table dbo.t", "alter_table table dbo.u"}},
    {D::BigQuery,
     "CREATE TABLE c LIKE p; CREATE TABLE d COPY e; CREATE TABLE f CLONE g; "
     "LOAD DATA INTO h FROM FILES (format = 'CSV', uris = ['gs://b/f.csv']); "
     "CREATE SNAPSHOT TABLE s CLONE t OPTIONS (a = 1) FOR SYSTEM_TIME AS OF CURRENT_TIMESTAMP()",
     {"create_table table c", "table_source table p", "create_table table d",
      "table_source table e", "create_table table f", "table_source table g", "load table h",
      "create_table table s", "table_source table t"}},
    {D::Generic,
     "DESCRIBE EXTENDED t; DESCRIBE HISTORY u",
     {"describe table t", "describe table u"}},
    // Other dialects' names.
    {D::BigQuery,
     "SELECT * FROM `proj.ds.t` JOIN my-proj.ds.u USING (id), UNNEST(arr) x",
     {"from table `proj.ds.t`", "from table my-proj.ds.u"}},
    {D::BigQuery,
     "SELECT COUNT(*) FROM ds.events_* WHERE _TABLE_SUFFIX > '1'",
     {"from table ds.events_*"}},
    {D::Snowflake,
     "SELECT v:a.b::string FROM db.s.t, LATERAL FLATTEN(input => v) f",
     {"from table db.s.t", "from table_function FLATTEN"}},
    {D::DuckDb,
     "FROM t SELECT a; SELECT * FROM read_csv('x.csv')",
     {"from table t", "from table_function read_csv"}},
    // dbt templates: read everywhere, never handed over.
    {D::Postgres,
     "{{ config(materialized='table') }}\nSELECT * FROM {{ ref('a') }} x JOIN b ON true",
     {"from table b"}},
};

// Creates one test per entry of kCases under the prefix Dialects. The tests are named by index, so
// a failure points at a position in the array together with the streamed SQL.
INSTANTIATE_TEST_SUITE_P(Dialects, RelationsTest, ::testing::ValuesIn(kCases));

// Reads one plain query in each dialect and expects the same two tables every time. The alias x
// and the column references x.id, u.id and a are never handed over.
TEST(RelationsTest, EveryDialectReadsTheCommonCore) {
  // Walks the integer values 0 through Generic inclusive. It covers every kind only if the
  // enumerators are numbered without gaps from 0, with Generic last.
  for (int k = 0; k <= static_cast<int>(DialectKind::Generic); ++k) {
    const auto kind = static_cast<DialectKind>(k);
    // dialect_name(kind) in the failure message says which dialect gave a different list.
    EXPECT_EQ(relations_of("SELECT a FROM s.t AS x JOIN u ON x.id = u.id WHERE a > 1", kind),
              (std::vector<std::string>{"from table s.t", "from table u"}))
        << dialect_name(kind);
  }
}

// Checks that name parts come back without their quotes and with escape doublings undone, while
// each part keeps the quote character it was written with.
TEST(RelationsTest, PartsAreUnquotedAndKeepTheirQuote) {
  auto script =
      parse("SELECT * FROM \"my \"\"db\"\".[x]\".sch.[t]", dialect(DialectKind::Postgres));
  // PostgreSQL rejects the whole text because [t] is no identifier there. Only the failure is
  // checked, which shows that the bracket form depends on the dialect.
  ASSERT_FALSE(script.ok());  // [t] is no name in PostgreSQL
  // In T-SQL, brackets and double quotes both quote names. ]] inside brackets and "" inside double
  // quotes each stand for one character.
  auto mssql = parse("SELECT * FROM [a]]b].\"c\"\"d\".e", dialect(DialectKind::MsSql));
  ASSERT_TRUE(mssql.ok());
  std::vector<IdentPart> parts;
  // The query names one relation, so this assignment leaves its parts. If nothing were handed
  // over, parts would stay empty and the comparison below would fail.
  visit_relations(*mssql, [&](RelationRef& ref) {
    parts = ref.name.parts;
    return VisitControl::Continue;
  });
  // Expected: a]b with quote '[', c"d with '"', and e with quote 0 because it was written bare.
  // The escapes are undone in the stored value, while to_sql would put them back.
  EXPECT_EQ(parts, (std::vector<IdentPart>{{"a]b", '['}, {"c\"d", '"'}, {"e", 0}}));
}

}  // namespace
}  // namespace sqlkit
