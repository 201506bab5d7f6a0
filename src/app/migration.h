#pragma once
// The stages of a run once its configuration is known, shared by the command line and the Python
// function: index, file collection, parallel migration.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "config/schema.h"
#include "error/result.h"
#include "sql/report/report.h"

namespace refwright::app {

// The configuration's dialect when it names one, otherwise the caller's.
std::string effective_dialect(const config::MigrateConfig& config, const std::string& requested);

// Called once the SQL files are collected and before any of them is touched; a message it returns
// stops the run there (the command line makes the report folder so: a run must not change the
// sources when it cannot leave a record of what it did).
using BeforeFiles = std::function<std::optional<std::string>()>;

// The run stopped by BeforeFiles, with its message.
struct Stopped {
  std::string message;
};

// Builds the index of `project_dir`, collects the SQL files under `sql_path` and migrates them.
// Fails only when the dbt project cannot be read; every per-file failure stays in its report.
Result<sql::report::MigrationReport> migrate(const std::filesystem::path& project_dir,
                                             const std::filesystem::path& sql_path,
                                             const std::string& dialect_name,
                                             const config::MigrateConfig& config);

// As migrate, with `before_files` between the collection and the first file.
std::variant<sql::report::MigrationReport, RefwrightError, Stopped> migrate_after(
    const std::filesystem::path& project_dir, const std::filesystem::path& sql_path,
    const std::string& dialect_name, const config::MigrateConfig& config,
    const BeforeFiles& before_files);

}  // namespace refwright::app
