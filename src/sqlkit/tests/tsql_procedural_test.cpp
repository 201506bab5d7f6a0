// SQL Server scripts: batches, routine bodies and procedural statements hand every relation inside
// them to the visitor, and faults inside a body are reported where they stand in the file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sqlkit/debug.h"
#include "sqlkit/dialect_caps.h"
#include "sqlkit/script.h"

namespace sqlkit {
namespace {

struct ScriptCase {
  const char* sql;
  std::vector<std::string> expected;  // "role kind name" in source order
};

std::vector<std::string> relations_of(const std::string& sql) {
  auto script = parse(sql, dialect(DialectKind::MsSql));
  EXPECT_TRUE(script.ok()) << (script.ok() ? "" : script.error().message);
  std::vector<std::string> out;
  if (!script.ok()) return out;
  visit_relations(*script, [&](RelationRef& ref) {
    out.push_back(std::string(relation_role_name(ref.role)) + " " +
                  std::string(relation_kind_name(ref.kind)) + " " + to_sql(ref.name));
    return VisitControl::Continue;
  });
  return out;
}

class TsqlScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(TsqlScriptTest, HandsOverRelationsInsideBodiesAndBatches) {
  EXPECT_EQ(relations_of(GetParam().sql), GetParam().expected) << GetParam().sql;
}

const ScriptCase kScripts[] = {
    // A procedure body without semicolons, across GO batches; EXEC names a procedure, never a
    // relation; #temp and @table variables keep their kinds.
    {"\xEF\xBB\xBFSET ANSI_NULLS ON\r\nGO\r\n"
     "CREATE OR ALTER PROCEDURE dbo.load_orders @since date = NULL, @n int OUTPUT\r\nAS\r\n"
     "BEGIN\r\n  SET NOCOUNT, XACT_ABORT ON\r\n"
     "  DECLARE @t TABLE (id int PRIMARY KEY, v nvarchar(max),)\r\n"
     "  SELECT id INTO #recent FROM sales.orders WITH (NOLOCK) WHERE placed >= @since\r\n"
     "  INSERT INTO @t (id) SELECT r.id FROM #recent AS r\r\n"
     "  EXEC dbo.audit @what = N'orders', @rows = @n OUTPUT\r\n"
     "  SET @n += @@ROWCOUNT\r\nEND\r\nGO 2\r\n",
     {"select_into temp_table #recent", "from table sales.orders",
      "insert_target table_variable @t", "from temp_table #recent"}},
    // Control flow, TRY/CATCH, transactions and labels around DML.
    {"BEGIN TRY\n  BEGIN TRAN t1\n  IF EXISTS (SELECT 1 FROM a) UPDATE b SET x = 1\n"
     "  ELSE IF @x = 2 DELETE FROM c WHERE 1 = 0\n  ELSE BEGIN PRINT 'none' END\n"
     "  WHILE @i < 3 BEGIN SET @i = @i + 1; IF @i = 2 BREAK; CONTINUE END\n"
     "  SAVE TRANSACTION s1\n  COMMIT TRAN t1\nEND TRY\nBEGIN CATCH\n"
     "  IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;\n"
     "  RAISERROR ('failed: %s', 16, 1, @msg) WITH NOWAIT;\n  THROW\nEND CATCH\n"
     "done:\nRETURN",
     {"from table a", "update_target table b", "delete_target table c"}},
    // Cursors: the query after FOR is read; FETCH INTO variables are no relations.
    {"DECLARE c CURSOR LOCAL FAST_FORWARD FOR SELECT name FROM sys.databases\n"
     "OPEN c\nFETCH NEXT FROM c INTO @name\nWHILE @@FETCH_STATUS = 0\nBEGIN\n"
     "  EXEC (N'USE ' + @name)\n  FETCH NEXT FROM c INTO @name\nEND\nCLOSE c\nDEALLOCATE c\n"
     "SET @c2 = CURSOR FOR SELECT 1 FROM d\nWAITFOR DELAY '00:00:01'",
     {"from table sys.databases", "from table d"}},
    // Functions: scalar, inline and multi-statement table-valued; a trigger, whose inserted and
    // deleted rows are no tables; a view.
    {"CREATE FUNCTION dbo.f(@a int) RETURNS int WITH SCHEMABINDING AS\nBEGIN\n"
     "  RETURN (SELECT COUNT(*) FROM dbo.a WHERE id = @a)\nEND\nGO\n"
     "CREATE FUNCTION dbo.g() RETURNS TABLE AS RETURN SELECT * FROM dbo.b\nGO\n"
     "CREATE FUNCTION dbo.h() RETURNS @r TABLE (id int) AS\nBEGIN\n"
     "  INSERT @r SELECT id FROM dbo.c\n  RETURN\nEND\nGO\n"
     "CREATE TRIGGER trg ON dbo.d AFTER INSERT AS\n"
     "  UPDATE dbo.e SET n = n + 1 FROM dbo.e JOIN inserted i ON i.id = e.id\n"
     "  DELETE FROM dbo.g WHERE id IN (SELECT id FROM deleted)\nGO\n"
     "ALTER VIEW dbo.v AS SELECT x FROM dbo.f CROSS APPLY dbo.tvf(x) t",
     {"from table dbo.a", "from table dbo.b", "insert_target table_variable @r", "from table dbo.c",
      "trigger table dbo.d", "update_target table dbo.e", "from table dbo.e",
      "delete_target table dbo.g", "alter_view table dbo.v", "from table dbo.f",
      "from table_function dbo.tvf"}},
    // A procedure call opening a batch needs no EXEC; sqlcmd lines and $(name) substitutions.
    {":setvar db Sales\n:on error exit\nsp_configure 'show advanced options', 1\nGO\n"
     "USE [$(db)]\nSELECT * FROM $(db).dbo.t\nMERGE dbo.dst AS d USING ##src AS s ON d.id = s.id\n"
     "WHEN MATCHED THEN UPDATE SET d.v = s.v\nOUTPUT inserted.id INTO @log (id);",
     {"from table $(db).dbo.t", "merge_target table dbo.dst", "merge_source temp_table ##src",
      "insert_target table_variable @log"}},
    // Words SQL Server does not reserve are names, yet never aliases where a clause goes on.
    {"SELECT CAST, OUTPUT, THROW FROM (SELECT 1 AS CAST, 2 AS OUTPUT, 3 AS THROW) t\n"
     "MERGE dst d USING src s ON d.id = s.id WHEN MATCHED THEN DELETE;\n"
     "INSERT t OUTPUT inserted.id INTO #ids VALUES (1)\nTHROW 50000, 'x', 1",
     {"merge_target table dst", "merge_source table src", "insert_target table t",
      "insert_target temp_table #ids"}},
    // U+00A0 between words (pasted code), money literals, a database trigger on DDL events.
    {"CREATE\xC2\xA0PROCEDURE dbo.p AS\xC2\xA0SELECT $.99 FROM\xC2\xA0"
     "dbo.t\nGO\n"
     "CREATE OR ALTER TRIGGER ddl ON DATABASE FOR CREATE_TABLE, ALTER_TABLE AS\n"
     "INSERT INTO dbo.ddl_log SELECT EVENTDATA()",
     {"from table dbo.t", "insert_target table dbo.ddl_log"}},
    // Temp tables named through tempdb, BULK INSERT targets, XML nodes() in FROM.
    {"SELECT * FROM tempdb..#t\nBULK INSERT dbo.stage FROM 'c:\\in.csv' WITH (FIRSTROW = 2)\n"
     "SELECT n.x.value('.', 'int') FROM dbo.docs d CROSS APPLY d.body.nodes('/r') n(x)",
     {"from temp_table tempdb..#t", "insert_target table dbo.stage", "from table dbo.docs"}},
    // The words of routine options, EXEC, transactions, SET, cursors and Service Broker, read as
    // keywords of their forms.
    {"CREATE PROCEDURE dbo.p;2 @a int READONLY WITH EXECUTE AS OWNER FOR REPLICATION AS\n"
     "  EXEC dbo.q @a = 1 WITH RESULT SETS NONE\n  EXEC ('SELECT 1') AT DATA_SOURCE "
     "remote_src\nGO\n"
     "CREATE FUNCTION dbo.f(@x int) RETURNS int WITH CALLED ON NULL INPUT AS BEGIN RETURN @x "
     "END\nGO\n"
     "CREATE TRIGGER trg ON ALL SERVER FOR LOGON WITH APPEND NOT FOR REPLICATION AS PRINT 'x'\nGO\n"
     "BEGIN DISTRIBUTED TRANSACTION t WITH MARK 'm'\nSET TRANSACTION ISOLATION LEVEL SNAPSHOT\n"
     "SET IDENTITY_INSERT dbo.t ON\nREVERT WITH COOKIE = @cookie\nFETCH RELATIVE 2 FROM c INTO @v\n"
     "OPEN SYMMETRIC KEY k DECRYPTION BY CERTIFICATE c\n"
     "WAITFOR (RECEIVE TOP (1) * FROM dbo.q), TIMEOUT 10\nEND CONVERSATION @h\n"
     "UPDATE STATISTICS dbo.s\nDELETE FROM dbo.u",
     {"maintenance table dbo.s", "delete_target table dbo.u"}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, TsqlScriptTest, ::testing::ValuesIn(kScripts));

// Faults inside bodies, blocks that do not close before GO, and garbage after a statement keyword
// are reported at their own line and column.
TEST(TsqlErrorTest, FaultsInsideBodiesAreReportedWhereTheyStand) {
  const struct {
    const char* sql;
    const char* message;
  } cases[] = {
      {"CREATE PROCEDURE p AS\nBEGIN\n  SELECT a FROM t\n  UPDATE t SET = 1\nEND",
       "Expected: a column, found: = at Line: 4, Column: 16"},
      {"IF 1 = 1\nBEGIN\n  PRINT 'x'\nGO\nSELECT 1",
       "Expected: END, found: GO at Line: 4, Column: 1"},
      {"SELECT 1\nEND", "Expected: a statement, found: END at Line: 2, Column: 1"},
      {"IF @x = 1\nELSE PRINT 1", "Expected: a statement, found: ELSE at Line: 2, Column: 1"},
      {"BEGIN\n  WHILE @i < 3\nEND", "Expected: a statement, found: END at Line: 3, Column: 1"},
      {"IF @x = 1\nGO", "Expected: a statement, found: GO at Line: 2, Column: 1"},
      {"BEGIN TRY\n  BEGIN\n    SELECT 1\n  END\nEND\nBEGIN CATCH\nEND CATCH",
       "Expected: TRY, found: BEGIN at Line: 6, Column: 1"},
      {"BEGIN\n  SELECT 1\nEND TRY", "Expected: a statement, found: TRY at Line: 3, Column: 5"},
      {"CREATE PROCEDURE p AS\nGO", "Expected: a statement, found: GO at Line: 2, Column: 1"},
      {"REVERT garbage", "Expected: end of statement, found: garbage at Line: 1, Column: 8"},
      {"CREATE FUNCTION f(@a int) RETURNS int\nWITH SCHEMABINDING\nAS BEGIN\n  RETURN @a +\nEND",
       "Expected: an expression, found: END at Line: 5, Column: 1"},
      {"CREATE TRIGGER trg ON dbo.t\nAS SELECT 1",
       "Expected: FOR, AFTER or INSTEAD OF, found: AS at Line: 2, Column: 1"},
      {"CREATE PROCEDURE p @a int = 1 @b int AS SELECT 1",
       "Expected: AS, found: @b at Line: 1, Column: 31"},
      {"DECLARE @x int = \nSELECT 1",
       "Expected: an expression, found: SELECT at Line: 2, Column: 1"},
      {"EXEC dbo.p @a = , @b = 1", "Expected: an expression, found: , at Line: 1, Column: 17"},
      {"SET NOCOUNT ON garbage",
       "Expected: end of statement, found: garbage at Line: 1, Column: 16"},
      {"SET NOCOUNT, XACT_ABORT\nSELECT 1",
       "Expected: ON or OFF, found: SELECT at Line: 2, Column: 1"},
      {"SET TRANSACTION ISOLATION LEVEL READ DIRTY",
       "Expected: COMMITTED or UNCOMMITTED, found: DIRTY at Line: 1, Column: 38"},
      {"BEGIN TRY\r\n  FETCH NEXT FROM c INTO name\r\nEND TRY",
       "Expected: a variable, found: name at Line: 2, Column: 26"},
  };
  for (const auto& c : cases) {
    auto script = parse(c.sql, dialect(DialectKind::MsSql));
    ASSERT_FALSE(script.ok()) << c.sql;
    EXPECT_EQ(script.error().message, c.message) << c.sql;
  }
}

// The procedural statements are SQL Server's: other dialects keep their own readings.
TEST(TsqlErrorTest, OtherDialectsDoNotReadSqlcmdLines) {
  EXPECT_FALSE(parse(":setvar db x\nSELECT 1", dialect(DialectKind::Postgres)).ok());
  EXPECT_TRUE(parse(":setvar db x\nSELECT 1", dialect(DialectKind::MsSql)).ok());
}

}  // namespace
}  // namespace sqlkit
