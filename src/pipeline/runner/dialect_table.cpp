/*
 * Maps a dialect name a user gives to its sqlkit dialect kind by exact match, returning nothing
 * for unknown names. Several aliases share one kind, so "tsql", "mssql", "sqlserver" and
 * "sql_server" all give MsSql.
 */
#include "pipeline/runner/dialect_table.h"

#include <array>
#include <utility>

namespace refwright::pipeline::runner {

std::optional<sqlkit::DialectKind> dialect_for_name(std::string_view lower_name) {
  using sqlkit::DialectKind;
  // A linear scan of fourteen pairs. Callers must lower-case first, so "MSSQL" or " mssql" finds
  // nothing.
  static constexpr std::array<std::pair<std::string_view, DialectKind>, 14> kNames{{
      {"ansi", DialectKind::Ansi},
      {"tsql", DialectKind::MsSql},
      {"mssql", DialectKind::MsSql},
      {"sqlserver", DialectKind::MsSql},
      {"sql_server", DialectKind::MsSql},
      {"postgres", DialectKind::Postgres},
      {"postgresql", DialectKind::Postgres},
      {"mysql", DialectKind::MySql},
      {"mariadb", DialectKind::MySql},
      {"bigquery", DialectKind::BigQuery},
      {"snowflake", DialectKind::Snowflake},
      {"duckdb", DialectKind::DuckDb},
      {"generic", DialectKind::Generic},
      {"general", DialectKind::Generic},
  }};
  for (const auto& [name, kind] : kNames) {
    if (name == lower_name) return kind;
  }
  // An unknown name is empty rather than an error, so the caller picks the wording.
  return std::nullopt;
}

}  // namespace refwright::pipeline::runner
