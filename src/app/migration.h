#pragma once
// The stages of a run once its configuration is known, shared by the command line and the Python
// function: index, file collection, parallel migration.

#include <filesystem>
#include <string>

#include "config/schema.h"
#include "error/result.h"
#include "sql/report/report.h"

namespace refwright::app {

// The configuration's dialect when it names one, otherwise the caller's.
std::string effective_dialect(const config::MigrateConfig& config, const std::string& requested);

// Builds the index of `project_dir`, collects the SQL files under `sql_path` and migrates them.
// Fails only when the dbt project cannot be read; every per-file failure stays in its report.
Result<sql::report::MigrationReport> migrate(const std::filesystem::path& project_dir,
                                             const std::filesystem::path& sql_path,
                                             const std::string& dialect_name,
                                             const config::MigrateConfig& config);

}  // namespace refwright::app
