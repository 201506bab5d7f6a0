// Routines, scripting blocks and client-tool lines per dialect: which relation names reach the
// hook (names read from a body written as a string are marked "body"), how a replacement inside
// such a body is printed, and where an error inside a body is reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sqlkit/debug.h"
#include "sqlkit/dialect_caps.h"
#include "sqlkit/script.h"

namespace sqlkit {
namespace {

struct RoutineCase {
  DialectKind dialect;
  std::string sql;
  std::vector<std::string> expected;  // "role name", "body role name" inside a string body
};

std::vector<std::string> relations_of(const std::string& sql, DialectKind dialect_kind) {
  auto script = parse(sql, dialect(dialect_kind));
  EXPECT_TRUE(script.ok()) << (script.ok() ? "" : script.error().message);
  std::vector<std::string> out;
  if (!script.ok()) return out;
  visit_relations(*script, [&](RelationRef& ref) {
    out.push_back(std::string(ref.in_routine_body ? "body " : "") +
                  std::string(relation_role_name(ref.role)) + " " + to_sql(ref.name));
    return VisitControl::Continue;
  });
  return out;
}

class RoutinesTest : public ::testing::TestWithParam<RoutineCase> {};

TEST_P(RoutinesTest, HandsOverTheNamesOfBodiesAndScripts) {
  const RoutineCase& c = GetParam();
  EXPECT_EQ(relations_of(c.sql, c.dialect), c.expected) << c.sql;
}

using D = DialectKind;

const RoutineCase kPostgres[] = {
    // SQL bodies are parsed, in dollar quotes and in single quotes; other languages stay literals.
    {D::Postgres,
     "CREATE FUNCTION f(a int) RETURNS int LANGUAGE sql AS $$ SELECT count(*) FROM s.orders $$;\n"
     "CREATE FUNCTION g() RETURNS int AS 'select 1 from t where x = ''a''' LANGUAGE SQL;\n"
     "CREATE FUNCTION h() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN INSERT INTO audit "
     "VALUES (1); RETURN NEW; END $$;\n"
     "DO $$ BEGIN DELETE FROM hidden; END $$;",
     {"body from s.orders", "body from t"}},
    {D::Postgres,
     "CREATE OR REPLACE FUNCTION k() RETURNS void LANGUAGE sql BEGIN ATOMIC INSERT INTO log "
     "SELECT * FROM src; END;\n"
     "CREATE FUNCTION r(x int) RETURNS int LANGUAGE sql RETURN (SELECT max(v) FROM m);",
     {"insert_target log", "from src", "from m"}},
    // A body that creates a function with a body of its own.
    {D::Postgres,
     "CREATE FUNCTION outer_f() RETURNS void LANGUAGE sql AS $o$ CREATE FUNCTION inner_f() "
     "RETURNS int LANGUAGE sql AS $i$ SELECT 1 FROM deep $i$ $o$;",
     {"body from deep"}},
    // psql: meta-command lines are left alone; after one, :name is a value or a name.
    {D::Postgres,
     "\\set tbl orders\r\nSELECT * FROM :\"tbl\" JOIN b ON b.id = :id WHERE n = :'name';\r\n"
     "\\echo done\r\nCREATE MATERIALIZED VIEW mv AS SELECT * FROM base;\r\n"
     "CREATE SEQUENCE sq; CREATE SCHEMA s2; CREATE TYPE ty AS (a int); COPY t FROM stdin;",
     {"from :\"tbl\"", "from b", "create_view mv", "from base", "load t"}},
    // COPY ... FROM stdin: the data lines up to \\. are left alone, also with CRLF.
    {D::Postgres,
     "COPY t (a, b) FROM stdin;\n1\tSELECT\n2\t\\N\n\\.\nSELECT * FROM after_copy;\r\n"
     "COPY u FROM STDIN WITH (FORMAT csv);\r\na,FROM x\r\n\\.\r\nINSERT INTO v SELECT 1;",
     {"load t", "from after_copy", "load u", "insert_target v"}},
};

const RoutineCase kDuckDb[] = {
    {D::DuckDb,
     ".mode csv\n.read setup.sql\nCREATE MACRO m(a) AS a + (SELECT 1 FROM one);\n"
     "CREATE MACRO tm(x) AS TABLE SELECT * FROM items WHERE id = x;\n"
     "CREATE FUNCTION f(a) AS (SELECT max(v) FROM vals);\nSELECT * FROM t;\n"
     "CREATE FUNCTION tf(x) AS TABLE SELECT * FROM tf_src WHERE id = x;",
     {"from one", "from items", "from vals", "from t", "from tf_src"}},
};

const RoutineCase kSnowflake[] = {
    // Snowflake Scripting in a procedure body: SQL unless LANGUAGE says otherwise.
    {D::Snowflake,
     "CREATE OR REPLACE PROCEDURE p(n NUMBER) RETURNS VARCHAR LANGUAGE SQL AS\n$$\nDECLARE\n"
     "  c NUMBER DEFAULT 0;\n  rs RESULTSET DEFAULT (SELECT * FROM src.a);\nBEGIN\n"
     "  LET x := (SELECT COUNT(*) FROM src.b);\n  FOR i IN 1 TO 3 DO\n"
     "    INSERT INTO dst.c VALUES (:i);\n  END FOR;\n  c := c + 1;\n"
     "  SYSTEM$LOG_INFO('done');\n  RETURN 'ok';\nEND;\n$$;",
     {"body from src.a", "body from src.b", "body insert_target dst.c"}},
    {D::Snowflake,
     "CREATE FUNCTION f(a NUMBER) RETURNS NUMBER AS 'a * (SELECT MAX(v) FROM src.m)';\n"
     "CREATE FUNCTION j() RETURNS VARIANT LANGUAGE JAVASCRIPT AS 'return 1;';\n"
     "CREATE EXTERNAL FUNCTION ef(x INT) RETURNS VARIANT API_INTEGRATION = api AS "
     "'https://example.com/echo';\n"
     "CREATE PROCEDURE q() RETURNS INT AS '\nBEGIN\n  LET r RESULTSET := (EXECUTE IMMEDIATE "
     "''select 1'');\n  DELETE FROM t WHERE c = ''x'';\nEND;\n';",
     {"body from src.m", "body delete_target t"}},
    // Client lines and variables; tasks with a statement or a block.
    {D::Snowflake,
     "!set variable_substitution=true\r\n!define db=prod\r\nUSE DATABASE &db;\r\n"
     "SELECT * FROM &{db}.s.t JOIN plain ON true;\r\n"
     "CREATE TASK tk WAREHOUSE = wh SCHEDULE = '5 MINUTE' AS INSERT INTO dst.d SELECT * FROM "
     "src.e;\r\nCREATE TASK t2 SCHEDULE = '1 MINUTE' AS DECLARE r FLOAT; BEGIN r := 3; "
     "RETURN r; END;\r\nCREATE STAGE st URL = 's3://b/';\r\nCREATE FILE FORMAT ff TYPE = CSV;\r\n"
     "PUT file:///tmp/x.csv @st;\r\nEXECUTE IMMEDIATE $$ SELECT 1 $$;",
     {"from &{db}.s.t", "from plain", "insert_target dst.d", "from src.e"}},
    // Lambdas with typed parameters.
    {D::Snowflake,
     "SELECT FILTER(a, x INT -> x > (SELECT 1 FROM lim)), REDUCE(a, 0, (s INT, v ARRAY(INT)) -> "
     "s + v) FROM arr;",
     {"from lim", "from arr"}},
    // EXECUTE IMMEDIATE of a literal: a block in dollar quotes is read; a text that is no SQL, or
    // one built at run time, stays as it is.
    {D::Snowflake,
     "EXECUTE IMMEDIATE $$\nDECLARE n INT;\nBEGIN\n  INSERT INTO audit SELECT * FROM "
     "src;\nEND;\n$$;\n"
     "EXECUTE IMMEDIATE 'SELECT * FROM t2 WHERE a = ?' USING (x);\n"
     "EXECUTE IMMEDIATE 'not sql (';\nEXECUTE IMMEDIATE :text;",
     {"body insert_target audit", "body from src", "body from t2"}},
};

const RoutineCase kMySql[] = {
    {D::MySql,
     "DELIMITER $$\n"
     "CREATE DEFINER=`root`@`localhost` PROCEDURE p(IN n INT)\nBEGIN\n"
     "  DECLARE done INT DEFAULT FALSE;\n"
     "  DECLARE cur CURSOR FOR SELECT id FROM src.items;\n"
     "  DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = TRUE;\n"
     "  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; END;\n"
     "  OPEN cur;\n  read_loop: LOOP\n    FETCH cur INTO n;\n"
     "    IF done THEN LEAVE read_loop; END IF;\n    INSERT IGNORE INTO dst VALUES (n);\n"
     "    ITERATE read_loop;\n  END LOOP read_loop;\n"
     "  REPEAT SET n = n - 1; UNTIL n <= 0 END REPEAT;\n"
     "  WHILE n < 3 DO SET n = n + 1; END WHILE;\n"
     "  SET @x := (SELECT COUNT(*) FROM counts);\n  REPLACE INTO r SELECT * FROM s;\nEND $$\n"
     "CREATE TRIGGER trg BEFORE INSERT ON orders FOR EACH ROW BEGIN UPDATE stats SET c = c + 1; "
     "END$$\n"
     "CREATE EVENT ev ON SCHEDULE EVERY 1 DAY DO DELETE FROM logs WHERE ts < NOW()$$\n"
     "DELIMITER ;\nLOAD DATA INFILE '/tmp/x.csv' INTO TABLE loaded FIELDS TERMINATED BY ',';",
     {"from src.items", "insert_target dst", "from counts", "insert_target r", "from s",
      "trigger orders", "update_target stats", "delete_target logs", "insert_target loaded"}},
    // A byte-order mark and CRLF line ends around DELIMITER lines.
    {D::MySql,
     "\xEF\xBB\xBF"
     "DELIMITER //\r\nCREATE PROCEDURE q()\r\nBEGIN\r\n  SELECT * FROM a;\r\nEND //\r\n"
     "DELIMITER ;\r\nSELECT 1 FROM b;\r\n",
     {"from a", "from b"}},
    // Dumped data and MySQL 8 forms: \\N is NULL, names may start with digits, TABLE t.
    {D::MySql,
     "SELECT \\N FROM t WHERE a IS NOT \\N;\nUPDATE t2 SET 1c = 1c + 1;\nTABLE t3;",
     {"from t", "update_target t2", "from t3"}},
};

const RoutineCase kBigQuery[] = {
    {D::BigQuery,
     "DECLARE d DATE DEFAULT CURRENT_DATE();\nDECLARE n INT64;\n"
     "SET n = (SELECT COUNT(*) FROM `my-project.ds.events_*` WHERE _TABLE_SUFFIX > '2020');\n"
     "CREATE TEMP FUNCTION add1(x INT64) AS (x + (SELECT MAX(v) FROM ds.lookup));\n"
     "CREATE TEMP FUNCTION js(x STRING) RETURNS STRING LANGUAGE js AS r\"\"\"return x;\"\"\";\n"
     "IF n > 0 THEN\n  INSERT INTO my-project.ds.out SELECT * FROM ds.events_*;\n"
     "ELSEIF n = 0 THEN\n  SELECT 1;\nELSE\n  LOOP\n    SET n = n + 1;\n"
     "    IF n > 10 THEN BREAK; END IF;\n  END LOOP;\nEND IF;\n"
     "WHILE n < 20 DO SET n = n + 1; END WHILE;\n"
     "BEGIN\n  SELECT * FROM ds.maybe;\nEXCEPTION WHEN ERROR THEN\n  SELECT @@error.message;\n"
     "END;\nCALL ds.proc(1);",
     {"from `my-project.ds.events_*`", "from ds.lookup", "insert_target my-project.ds.out",
      "from ds.events_*", "from ds.maybe"}},
    {D::BigQuery,
     "CREATE OR REPLACE TABLE ds.t2 PARTITION BY DATE(ts) CLUSTER BY id OPTIONS (description = "
     "'x') AS SELECT * FROM `proj.ds.t1`;\n"
     "CREATE OR REPLACE PROCEDURE ds.p(x INT64)\nBEGIN\n  DELETE FROM ds.old WHERE id = x;\n"
     "  RETURN;\nEND;",
     {"create_table ds.t2", "from `proj.ds.t1`", "delete_target ds.old"}},
    // BigQuery ML: the TABLE argument is read, the MODEL is no relation.
    {D::BigQuery,
     "SELECT * FROM ML.PREDICT(MODEL `p.ds.m`, TABLE ds.input) JOIN ML.WEIGHTS(MODEL ds.m2) w ON "
     "true;",
     {"from ML.PREDICT", "from ds.input", "from ML.WEIGHTS"}},
    // Dynamic SQL in a literal, in any string form of the dialect.
    {D::BigQuery,
     "EXECUTE IMMEDIATE \"SELECT COUNT(*) FROM ds.dyn WHERE a = ?\" INTO x USING 1;\n"
     "EXECUTE IMMEDIATE 'DELETE FROM ds.gone WHERE s = \\'x\\'';\n"
     "EXECUTE IMMEDIATE CONCAT('SELECT 1 FROM ', t);",
     {"body from ds.dyn", "body delete_target ds.gone"}},
};

// Dynamic SQL that is one constant literal is read in the dialect; text built at run time, run
// elsewhere (AT a linked server) or not parsing stays a literal.
const RoutineCase kDynamicSql[] = {
    {D::MsSql,
     "EXEC('DELETE FROM dbo.a WHERE n = ''x''');\n"
     "EXECUTE (N'SELECT * FROM b');\n"
     "EXEC sys.sp_executesql @stmt = N'UPDATE c SET v = 1', N'@p int', @p = 1;\n"
     "EXEC sp_executesql N'SELECT * FROM d'\n"
     "EXEC('SELECT * FROM e ' + @where);\n"
     "EXEC sp_executesql @sql, N'@p int', @p = 1;\n"
     "EXEC ('SELECT * FROM f') AT remote;\n"
     "EXEC ('this is no SQL ((');\n"
     "EXEC dbo.other N'SELECT * FROM g';",
     {"body delete_target dbo.a", "body from b", "body update_target c", "body from d"}},
    {D::MySql,
     "PREPARE s FROM 'INSERT INTO a SELECT * FROM b';\n"
     "PREPARE s FROM @text;\n"
     "PREPARE s FROM CONCAT('SELECT * FROM ', 'c');",
     {"body insert_target a", "body from b"}},
    {D::Snowflake,
     "EXECUTE IMMEDIATE 'SELECT * FROM db.s.a';\n"
     "EXECUTE IMMEDIATE $$DELETE FROM b$$;\n"
     "EXECUTE IMMEDIATE :stmt;",
     {"body from db.s.a", "body delete_target b"}},
    {D::Postgres,
     "CREATE FUNCTION f() RETURNS void LANGUAGE plpgsql AS $$ BEGIN\n"
     "  EXECUTE 'DELETE FROM a WHERE s = ''x''';\n"
     "  FOR r IN EXECUTE 'SELECT * FROM b' LOOP NULL; END LOOP;\n"
     "  EXECUTE 'TRUNCATE ' || quote_ident(t);\n"
     "  EXECUTE format('SELECT * FROM %I', t);\n"
     "  DELETE FROM not_read;\n"
     "END $$;\n"
     "DO $$ BEGIN IF true THEN EXECUTE 'INSERT INTO c VALUES (1)'; END IF; END $$;\n"
     "DO LANGUAGE plpython3u $$ plpy.execute('SELECT * FROM d') $$;",
     {"body delete_target a", "body from b", "body insert_target c"}},
};

INSTANTIATE_TEST_SUITE_P(DynamicSql, RoutinesTest, ::testing::ValuesIn(kDynamicSql));
INSTANTIATE_TEST_SUITE_P(Postgres, RoutinesTest, ::testing::ValuesIn(kPostgres));
INSTANTIATE_TEST_SUITE_P(DuckDb, RoutinesTest, ::testing::ValuesIn(kDuckDb));
INSTANTIATE_TEST_SUITE_P(Snowflake, RoutinesTest, ::testing::ValuesIn(kSnowflake));
INSTANTIATE_TEST_SUITE_P(MySql, RoutinesTest, ::testing::ValuesIn(kMySql));
INSTANTIATE_TEST_SUITE_P(BigQuery, RoutinesTest, ::testing::ValuesIn(kBigQuery));

// Replacing every name: the body keeps its quoting, and a ref inside it is written as dbt reads
// it (templates are rendered before any SQL is read), never SQL-escaped. The printed text reads
// back with the ref inside the same string, so a second run changes nothing.
TEST(RoutinesPrintTest, ReplacementsInBodiesKeepTheQuoting) {
  struct Case {
    DialectKind dialect;
    std::string sql;
    std::string printed;
  };
  const Case cases[] = {
      {D::Postgres, "CREATE FUNCTION f() RETURNS int LANGUAGE sql AS $$ SELECT 1 FROM t $$;",
       "CREATE FUNCTION f() RETURNS int LANGUAGE sql AS $$ SELECT 1 FROM {{ ref('t') }} $$;"},
      {D::Postgres, "CREATE FUNCTION f() RETURNS int AS 'SELECT ''x'' FROM t' LANGUAGE sql;",
       "CREATE FUNCTION f() RETURNS int AS 'SELECT ''x'' FROM {{ ref('t') }}' LANGUAGE sql;"},
      {D::Snowflake,
       "CREATE PROCEDURE p() RETURNS INT AS 'BEGIN DELETE FROM t WHERE c = \\'x\\'; END';",
       "CREATE PROCEDURE p() RETURNS INT AS 'BEGIN DELETE FROM {{ ref('t') }} WHERE c = "
       "\\'x\\'; END';"},
      {D::BigQuery, "EXECUTE IMMEDIATE 'DELETE FROM t';",
       "EXECUTE IMMEDIATE 'DELETE FROM {{ ref('t') }}';"},
      {D::BigQuery, "EXECUTE IMMEDIATE \"SELECT 'a' FROM ds.t\";",
       "EXECUTE IMMEDIATE \"SELECT 'a' FROM {{ ref('t') }}\";"},
      {D::MsSql, "EXEC('INSERT INTO dbo.t SELECT ''a'' FROM s');\nEXEC sp_executesql N'DELETE u';",
       "EXEC('INSERT INTO {{ ref('t') }} SELECT ''a'' FROM {{ ref('s') }}');\n"
       "EXEC sp_executesql N'DELETE {{ ref('u') }}';"},
      {D::Postgres,
       "CREATE FUNCTION g() RETURNS void AS 'BEGIN EXECUTE ''DELETE FROM t''; END' "
       "LANGUAGE plpgsql;",
       "CREATE FUNCTION g() RETURNS void AS 'BEGIN EXECUTE ''DELETE FROM {{ ref('t') }}''; END' "
       "LANGUAGE plpgsql;"},
      {D::MySql, "PREPARE st FROM 'SELECT * FROM t WHERE c = \\'x\\'';",
       "PREPARE st FROM 'SELECT * FROM {{ ref('t') }} WHERE c = \\'x\\'';"},
      {D::Postgres, "\xEF\xBB\xBF\\set x 1\r\nSELECT * FROM t WHERE a = :x;\r\n",
       "\xEF\xBB\xBF\\set x 1\r\nSELECT * FROM {{ ref('t') }} WHERE a = :x;\r\n"},
      {D::MySql, "\xEF\xBB\xBFSELECT 1 FROM t;\r\n",
       "\xEF\xBB\xBFSELECT 1 FROM {{ ref('t') }};\r\n"},
  };
  const auto to_refs = [](RelationRef& ref) {
    ref.name.parts = {IdentPart{"{{ ref('" + ref.name.parts.back().value + "') }}", 0}};
    return VisitControl::Continue;
  };
  for (const Case& c : cases) {
    auto script = parse(c.sql, dialect(c.dialect));
    ASSERT_TRUE(script.ok()) << script.error().message;
    visit_relations(*script, to_refs);
    EXPECT_EQ(print(*script), c.printed) << c.sql;
    auto again = parse(c.printed, dialect(c.dialect));
    ASSERT_TRUE(again.ok()) << again.error().message;
    visit_relations(*again, to_refs);
    EXPECT_EQ(print(*again), c.printed) << c.sql;
  }
}

// A new name that holds a quote is still escaped as its body's string needs.
TEST(RoutinesPrintTest, QuotesOfANewNameAreEscapedOutsideTemplates) {
  auto script = parse("EXEC('SELECT 1 FROM t');", dialect(D::MsSql));
  ASSERT_TRUE(script.ok());
  visit_relations(*script, [](RelationRef& ref) {
    ref.name.parts = {IdentPart{"it's", '"'}, IdentPart{"{{ x('y') }}", 0}};
    return VisitControl::Continue;
  });
  EXPECT_EQ(print(*script), "EXEC('SELECT 1 FROM \"it''s\".{{ x('y') }}');");
}

// An error inside a body is reported where it stands in the file, also past unescaped quotes.
TEST(RoutinesErrorTest, ErrorsInsideBodiesPointIntoTheFile) {
  struct Case {
    DialectKind dialect;
    std::string sql;
    std::string message;
  };
  const Case cases[] = {
      {D::Postgres, "CREATE FUNCTION f() RETURNS int LANGUAGE sql AS $$\nSELECT 1 FROM\n$$;",
       "Expected: a table name, found: EOF at Line: 3, Column: 1"},
      {D::Postgres, "CREATE FUNCTION f() RETURNS int LANGUAGE sql AS 'SELECT ''a'' FROM t WHERE';",
       "Expected: an expression, found: EOF at Line: 1, Column: 75"},
      {D::Snowflake,
       "CREATE PROCEDURE p() RETURNS INT AS $$\nBEGIN\n  LET x := (SELECT FROM t);\nEND;\n$$;",
       "Expected: an expression, found: FROM at Line: 3, Column: 20"},
      {D::Postgres, "CREATE FUNCTION f() RETURNS int LANGUAGE sql AS $$\nSELECT 'abc\n$$;",
       "Unterminated string literal at Line: 2, Column: 8"},
  };
  for (const Case& c : cases) {
    auto script = parse(c.sql, dialect(c.dialect));
    ASSERT_FALSE(script.ok()) << c.sql;
    EXPECT_EQ(script.error().message, c.message) << c.sql;
  }
}

}  // namespace
}  // namespace sqlkit
