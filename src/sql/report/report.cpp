/*
 * Builds per-file report entries and adds up their item counts across the whole run.
 */
#include "sql/report/report.h"

#include "support/text.h"

namespace refwright::sql::report {

// The entry starts with empty replacement, warning and conflict lists and no error; the caller
// fills them in afterwards.
FileReport FileReport::for_path(std::string_view path_bytes) {
  FileReport report;
  report.file = lossy_utf8(path_bytes);
  return report;
}

// Each total walks every file's list, so a report with no files gives 0.
std::size_t MigrationReport::total_replacements() const {
  std::size_t total = 0;
  for (const FileReport& file : files) total += file.replacements.size();
  return total;
}

std::size_t MigrationReport::total_warnings() const {
  std::size_t total = 0;
  for (const FileReport& file : files) total += file.warnings.size();
  return total;
}

std::size_t MigrationReport::total_conflicts() const {
  std::size_t total = 0;
  for (const FileReport& file : files) total += file.conflicts.size();
  return total;
}

}  // namespace refwright::sql::report
