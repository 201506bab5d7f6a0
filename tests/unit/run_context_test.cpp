// The run's dialect: the user's name, Unicode lower-cased, looked up once.

#include "pipeline/runner/run_context.h"

#include <gtest/gtest.h>

#include "sqlkit/dialect_caps.h"

namespace refwright::pipeline::runner {
namespace {

TEST(ResolveDialect, LowerCasesTheNameThenLooksItUp) {
  const struct {
    const char* name;
    sqlkit::DialectKind kind;
  } known[] = {
      {"mssql", sqlkit::DialectKind::MsSql},
      {"PostgreSQL", sqlkit::DialectKind::Postgres},
      {"SQL_Server", sqlkit::DialectKind::MsSql},
      {"GENERAL", sqlkit::DialectKind::Generic},
      // U+212A KELVIN SIGN lower-cases to an ASCII k.
      {"SNOWFLA\u212AE", sqlkit::DialectKind::Snowflake},
  };
  for (const auto& c : known) {
    const RunDialect dialect = resolve_dialect(c.name);
    ASSERT_TRUE(dialect.ok()) << c.name;
    EXPECT_EQ(&dialect->get(), &sqlkit::dialect(c.kind)) << c.name;
  }
}

TEST(ResolveDialect, AnUnknownNameIsTheErrorOfEachFile) {
  const struct {
    const char* name;
    const char* message;
  } unknown[] = {
      {"Oracle", "oracle"},
      {" mssql", " mssql"},         // never trimmed
      {"ANS\u0130", "ansi\u0307"},  // U+0130 lower-cases to two characters
  };
  for (const auto& c : unknown) {
    const RunDialect dialect = resolve_dialect(c.name);
    ASSERT_FALSE(dialect.ok()) << c.name;
    EXPECT_EQ(dialect.error().render(),
              std::string("Error : Unknown SQL dialect : ") + c.message +
                  " - use the dialect 'general' if your database isn't already supported.");
  }
}

}  // namespace
}  // namespace refwright::pipeline::runner
