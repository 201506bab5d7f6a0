#include "pipeline/runner/migrate_file.h"

#include <fmt/format.h>

#include <exception>

#include "error/refwright_error.h"
#include "pipeline/runner/file_paths.h"
#include "sql/rewriter/ref_rewriter.h"
#include "sqlkit/script.h"
#include "support/atomic_file.h"
#include "support/read_file.h"
#include "support/relative_path.h"

namespace refwright::pipeline::runner {
namespace {

using sql::report::FileReport;

// A file that failed before its references were settled is named by its path as collected.
FileReport error_report(const std::filesystem::path& path, const RefwrightError& error) {
  FileReport report = FileReport::for_path(path.native());
  report.error = error.render();
  return report;
}

FileReport migrate(const std::filesystem::path& path, const RunContext& context) {
  if (!context.dialect) return error_report(path, context.dialect.error());

  Expected<std::string> source = read_utf8_file(path);
  if (!source) {
    return error_report(path, RefwrightError::io(path, std::move(source).error().message));
  }

  const std::string script = relative_slash_path(path, context.project_dir, LeadingDot::Ignored);

  auto parsed = sqlkit::parse(*source, *context.dialect);
  if (!parsed) {
    return error_report(path, RefwrightError::sql_parse(script, parsed.error().message));
  }
  sqlkit::Script parsed_script = std::move(parsed).value();

  sql::RefRewriter rewriter(FileReport::for_path(script), context.index, context.normalizer,
                            context.config.conflicts, script);
  sqlkit::visit_relations(parsed_script, [&rewriter](sqlkit::RelationRef& relation) {
    return rewriter.pre_visit_relation(relation);
  });
  FileReport report = std::move(rewriter).take_report();

  const std::string migrated = sqlkit::print(parsed_script);
  if (auto failure =
          write_file_atomically(output_path(path, context.config.output_mode), migrated)) {
    report.error = fmt::format("Failed to write dbt model : {}", *failure);
  }
  return report;
}

}  // namespace

FileReport migrate_file(const std::filesystem::path& path, const RunContext& context) {
  // A defect met on one file must not take the other files of the run down with it.
  try {
    return migrate(path, context);
  } catch (const std::exception& fault) {
    FileReport report = FileReport::for_path(path.native());
    report.error = fmt::format("Internal error while migrating this file: {}", fault.what());
    return report;
  }
}

}  // namespace refwright::pipeline::runner
