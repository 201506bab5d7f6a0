#pragma once
// The report in its three forms: pretty JSON file, CSV file, compact JSON text.

#include <filesystem>
#include <optional>
#include <string>

#include "sql/report/report.h"

namespace refwright::sql::report {

std::string to_pretty_json(const MigrationReport& report);
std::string to_compact_json(const MigrationReport& report);
std::string to_csv(const MigrationReport& report);

// Creates the report folder and its parents (unless the path is empty); on failure the message of
// the run's error line ("Failed to create directories {}: {}").
std::optional<std::string> make_report_dir(const std::filesystem::path& report_dir);

// Creates the report folder (unless empty), then writes migration_report.json and
// migration_report.csv atomically. On failure returns the message of the run's error line
// ("Failed to create directories {}: {}", "Failed to write JSON : {}", "Failed to write CSV : {}").
std::optional<std::string> write_report_files(const MigrationReport& report,
                                              const std::filesystem::path& report_dir,
                                              bool durable = false);

}  // namespace refwright::sql::report
