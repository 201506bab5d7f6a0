// The names users give dialects.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "sqlkit/dialect.h"

namespace sqlkit {
namespace {

// Each row pairs a spelling with the kind dialect_from_name must return, or with nullopt when it
// must reject it; one kind may have several spellings, e.g. four for MsSql.
TEST(DialectNames, EveryNameAndAlias) {
  using D = DialectKind;
  struct Case {
    std::string_view name;
    std::optional<DialectKind> kind;
  };
  const Case cases[] = {
      {"ansi", D::Ansi},
      {"tsql", D::MsSql},
      {"mssql", D::MsSql},
      {"sqlserver", D::MsSql},
      {"sql_server", D::MsSql},
      {"postgres", D::Postgres},
      {"postgresql", D::Postgres},
      {"mysql", D::MySql},
      {"mariadb", D::MySql},
      {"bigquery", D::BigQuery},
      {"snowflake", D::Snowflake},
      {"duckdb", D::DuckDb},
      {"generic", D::Generic},
      {"general", D::Generic},
      // Matched as given: lower-casing and trimming are the caller's choice.
      {"MSSQL", std::nullopt},
      {" mssql", std::nullopt},
      {"mssql ", std::nullopt},
      {"", std::nullopt},
      {"oracle", std::nullopt},
      {"postgres-invalid", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(dialect_from_name(c.name), c.kind) << c.name;
}

TEST(DialectNames, EachDialectsOwnNameFindsIt) {
  // Walks the kinds by enum value from 0 through Generic, which assumes Generic is the last kind
  // and the values have no gaps; each dialect_name must map back to the same kind.
  for (int k = 0; k <= static_cast<int>(DialectKind::Generic); ++k) {
    const auto kind = static_cast<DialectKind>(k);
    EXPECT_EQ(dialect_from_name(dialect_name(kind)), kind) << dialect_name(kind);
  }
}

}  // namespace
}  // namespace sqlkit
