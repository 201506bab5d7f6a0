/*
 * Carries out one migration. It builds the dbt index, collects the SQL files, gives the caller one
 * chance to stop, and then runs the pipeline runner over the files with a single context.
 * migrate_after returns the report, the index error or Stopped. migrate calls it with an empty
 * callback, so its outcome can hold only the report or the error, which it turns into a Result.
 * Progress is logged at info level under one target.
 */
#include "app/migration.h"

#include <fmt/format.h>

#include <system_error>

#include "dbt/index_build.h"
#include "dbt/walk.h"
#include "pipeline/runner/runner.h"
#include "sql/normalizer/normalizer.h"
#include "support/log.h"
#include "support/text.h"

namespace refwright::app {
namespace {

constexpr std::string_view kTarget = "refwright::app";

void log_info(const std::string& message) {
  log_record(spdlog::level::info, kTarget, message);
}

// A SQL path that does not exist migrates nothing and is no failure, but a typo must not pass
// unnoticed.
void check_sql_path_exists(const std::filesystem::path& sql_path) {
  std::error_code error;
  // The error_code overload does not throw. Only a missing path is logged; any other status,
  // including one that failed, logs nothing here.
  if (std::filesystem::status(sql_path, error).type() == std::filesystem::file_type::not_found) {
    log_record(spdlog::level::err, kTarget,
               fmt::format("The SQL path {} does not exist: no SQL file to migrate",
                           quoted_path(sql_path)));
  }
}

}  // namespace

std::string effective_dialect(const config::MigrateConfig& config, const std::string& requested) {
  // A dialect in the configuration file overrides the caller's value, even when that value is the
  // "mssql" default.
  return config.dialect ? *config.dialect : requested;
}

std::variant<sql::report::MigrationReport, RefwrightError, Stopped> migrate_after(
    const std::filesystem::path& project_dir, const std::filesystem::path& sql_path,
    const std::string& dialect_name, const config::MigrateConfig& config,
    const BeforeFiles& before_files) {
  log_info(fmt::format("Build the index resolution from {}", quoted_path(project_dir)));
  auto index = dbt::build_index(project_dir);
  // The index build is the only step that fails the call, and it fails before any file is
  // collected.
  if (!index) return std::move(index).error();
  log_info(fmt::format("{} model(s) indexed", index->model_count()));

  check_sql_path_exists(sql_path);
  const auto files = dbt::collect_sql_files(sql_path);
  log_info(fmt::format("{} SQL file(s) to process", files.size()));
  // An empty callback, as passed by migrate, is skipped.
  if (before_files) {
    if (auto stop = before_files()) return Stopped{std::move(*stop)};
  }

  const sql::DefaultNormalizer normalizer;
  const pipeline::runner::RunDialect dialect = pipeline::runner::resolve_dialect(dialect_name);
  const pipeline::runner::RunContext context{project_dir, dialect, *index, normalizer, config};
  return sql::report::MigrationReport{pipeline::runner::run(files, context)};
}

Result<sql::report::MigrationReport> migrate(const std::filesystem::path& project_dir,
                                             const std::filesystem::path& sql_path,
                                             const std::string& dialect_name,
                                             const config::MigrateConfig& config) {
  // With no callback, Stopped cannot occur, so std::get below only ever meets a report.
  auto outcome = migrate_after(project_dir, sql_path, dialect_name, config, {});
  if (auto* error = std::get_if<RefwrightError>(&outcome)) return std::move(*error);
  return std::get<sql::report::MigrationReport>(std::move(outcome));
}

}  // namespace refwright::app
