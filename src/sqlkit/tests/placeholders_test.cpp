// Placeholders that other tools fill in before the SQL runs: read as (parts of) words wherever a
// name or a value may stand, and marked on the name parts that hold them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sqlkit/dialect_caps.h"
#include "sqlkit/script.h"

namespace sqlkit {
namespace {

using D = DialectKind;

// Each relation as its text, with "*" after each part that holds a placeholder.
std::vector<std::string> marked_relations(const char* sql, D kind, std::string& error) {
  std::vector<std::string> out;
  auto script = parse(sql, dialect(kind));
  if (!script.ok()) {
    error = script.error().message;
    return out;
  }
  visit_relations(*script, [&](RelationRef& ref) {
    std::string text;
    for (const IdentPart& part : ref.name.parts) {
      if (!text.empty()) text += '.';
      text += part.value + (part.placeholder ? "*" : "");
    }
    out.push_back(text);
    return VisitControl::Continue;
  });
  return out;
}

TEST(Placeholders, StandForNamesPartsAndValues) {
  const struct {
    D dialect;
    const char* sql;
    std::vector<std::string> relations;
  } cases[] = {
      {D::Postgres,
       "SELECT * FROM stage_${env}.orders o JOIN tbl_${id} t ON t.k = o.k "
       "WHERE d > '${ds}' AND n = ${n} LIMIT ${limit}",
       {"stage_${env}*.orders", "tbl_${id}*"}},
      {D::BigQuery,
       "INSERT INTO ${project:ds}.${table}_v2 SELECT * FROM raw.events",
       {"${project:ds}*.${table}_v2*", "raw.events"}},
      {D::MsSql,
       "INSERT INTO $(db).dbo.t_$(sfx) SELECT * FROM db_$(env)_x.dbo.y",
       {"$(db)*.dbo.t_$(sfx)*", "db_$(env)_x*.dbo.y"}},
      {D::MsSql,
       "CREATE PROCEDURE <Procedure_Name, sysname, ProcedureName>\n"
       "  <@Param1, sysname, @p1> <Datatype_For_Param1, , int> = <Default, , 0>\n"
       "AS SELECT <@Param1, sysname, @p1> FROM <Schema, sysname, dbo>.orders\n"
       "WHERE IIF(a<b, 1, 2) > 0",
       {"<Schema, sysname, dbo>*.orders"}},
      {D::Snowflake,
       "SELECT * FROM <% db %>.s.t JOIN tbl_<% x %> y ON 1 = 1",
       {"<% db %>*.s.t", "tbl_<% x %>*"}},
      // Client variables are name parts like the placeholders; a dbt template is dbt's name.
      {D::Snowflake,
       "SELECT * FROM &{db}.public.orders o JOIN &db.s.t ON 1 = 1 JOIN &tbl x ON 1 = 1 "
       "JOIN {{ ref('m') }} r ON 1 = 1 WHERE a = &val",
       {"&{db}*.public.orders", "&db*.s.t", "&tbl*"}},
      {D::Postgres,
       "\\set schema s\nINSERT INTO :schema.orders SELECT * FROM :\"schema\".items, :t",
       {":schema*.orders", ":\"schema\"*.items", ":t*"}},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(marked_relations(c.sql, c.dialect, error), c.relations) << c.sql << "\n" << error;
  }
}

// Only the forms a tool fills in: other text with the same characters keeps its meaning.
TEST(Placeholders, NothingElseLooksLikeOne) {
  const struct {
    D dialect;
    const char* sql;
  } invalid[] = {
      {D::Postgres, "SELECT * FROM ${unclosed\n}"},
      {D::Postgres, "SELECT * FROM <% db %>.t"},            // not a Snowflake CLI script
      {D::MsSql, "SELECT * FROM <name, type>.t"},           // SSMS parameters have three parts
      {D::Snowflake, "SELECT * FROM <name, type, value>"},  // SSMS forms are SQL Server's
  };
  for (const auto& c : invalid) {
    std::string error;
    marked_relations(c.sql, c.dialect, error);
    EXPECT_FALSE(error.empty()) << c.sql;
  }
}

}  // namespace
}  // namespace sqlkit
