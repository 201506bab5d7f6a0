// The names users give dialects. Kept apart from the descriptors: a name is a user's word for a
// dialect, not one of its capabilities.

#include <utility>

#include "sqlkit/dialect.h"

namespace sqlkit {

std::optional<DialectKind> dialect_from_name(std::string_view lower_name) {
  static constexpr std::pair<std::string_view, DialectKind> kNames[] = {
      {"ansi", DialectKind::Ansi},           {"tsql", DialectKind::MsSql},
      {"mssql", DialectKind::MsSql},         {"sqlserver", DialectKind::MsSql},
      {"sql_server", DialectKind::MsSql},    {"postgres", DialectKind::Postgres},
      {"postgresql", DialectKind::Postgres}, {"mysql", DialectKind::MySql},
      {"mariadb", DialectKind::MySql},       {"bigquery", DialectKind::BigQuery},
      {"snowflake", DialectKind::Snowflake}, {"duckdb", DialectKind::DuckDb},
      {"generic", DialectKind::Generic},     {"general", DialectKind::Generic},
  };
  for (const auto& [name, kind] : kNames) {
    if (name == lower_name) return kind;
  }
  return std::nullopt;
}

}  // namespace sqlkit
