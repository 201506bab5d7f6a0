/*
 * Migrates one SQL file: read, decode, parse, rewrite table references, print, re-encode and
 * write. Every failure along the way, and any exception, becomes the error text of the returned
 * FileReport, so the caller always gets one report per file.
 */
#include "pipeline/runner/migrate_file.h"

#include <fmt/format.h>

#include <exception>

#include "error/refwright_error.h"
#include "pipeline/runner/file_paths.h"
#include "sql/rewriter/ref_rewriter.h"
#include "sqlkit/script.h"
#include "support/atomic_file.h"
#include "support/log.h"
#include "support/read_file.h"
#include "support/relative_path.h"
#include "support/text.h"
#include "support/text_encoding.h"

namespace refwright::pipeline::runner {
namespace {

using sql::report::FileReport;

constexpr std::string_view kTarget = "refwright::pipeline::runner";

// A file that failed before its references were settled is named by its path as collected.
FileReport error_report(const std::filesystem::path& path, const RefwrightError& error) {
  // The report is keyed by the native path here, not the project-relative name used once parsing
  // starts.
  FileReport report = FileReport::for_path(path.native());
  report.error = error.render();
  return report;
}

void log_skipped_statements(const sqlkit::Script& parsed, const std::string& script) {
  // Checked first so nothing is formatted when warnings are filtered out.
  if (!log_enabled(spdlog::level::warn, kTarget)) return;
  for (const sqlkit::SkippedStatement& skipped : parsed.skipped_statements()) {
    log_record(spdlog::level::warn, kTarget,
               fmt::format("{}:{}:{}: statement left as it is: {}", script, skipped.error.line,
                           skipped.error.column, skipped.error.message));
  }
}

FileReport migrate(const std::filesystem::path& path, const RunContext& context) {
  // An unresolved dialect is reported by every file rather than aborting the run.
  if (!context.dialect) return error_report(path, context.dialect.error());

  Expected<std::string> bytes = read_file_bytes(path);
  if (!bytes) return error_report(path, RefwrightError::io(path, std::move(bytes).error().message));
  // Decoding remembers the source encoding so the output can be written back in the same one.
  Expected<DecodedText> source = decode_text(std::move(bytes).value(), context.config.encoding);
  if (!source) {
    return error_report(path, RefwrightError::io(path, std::move(source).error().message));
  }
  const TextEncoding& encoding = source->encoding;
  if (encoding.kind != TextEncoding::Kind::Utf8 && log_enabled(spdlog::level::debug, kTarget)) {
    log_record(spdlog::level::debug, kTarget,
               fmt::format("Read {} as {}", display_path(path), encoding.name));
  }

  // The project-relative, slash-separated name is what reports and parse errors show.
  const std::string script = relative_slash_path(path, context.project_dir, LeadingDot::Ignored);

  // In skip mode unreadable statements are kept unchanged instead of failing the whole file.
  const sqlkit::ParseOptions options{.skip_unreadable_statements =
                                         context.config.on_parse_error ==
                                         config::OnParseError::SkipStatement};
  auto parsed = sqlkit::parse(source->utf8, *context.dialect, options);
  if (!parsed) {
    return error_report(path, RefwrightError::sql_parse(script, parsed.error().message));
  }
  sqlkit::Script parsed_script = std::move(parsed).value();
  log_skipped_statements(parsed_script, script);

  sql::RefRewriter rewriter(FileReport::for_path(script), context.index, context.normalizer,
                            context.config.conflicts, script);
  // The rewriter sees each relation in turn and may rename it in place in the parsed tree.
  sqlkit::visit_relations(parsed_script, [&rewriter](sqlkit::RelationRef& relation) {
    return rewriter.pre_visit_relation(relation);
  });
  FileReport report = std::move(rewriter).take_report();
  if (!parsed_script.skipped_statements().empty()) {
    // The file is migrated but for what was skipped; its error names the first such statement.
    report.error =
        RefwrightError::sql_parse(script, parsed_script.skipped_statements().front().error.message)
            .render();
  }

  // Printing the tree regenerates the text; comparing it with the decoded source detects that
  // nothing was rewritten.
  std::string printed = sqlkit::print(parsed_script);
  // Nothing replaced in overwrite mode: the file keeps its content, inode and modification time.
  if (context.config.output_mode == config::OutputMode::Overwrite && printed == source->utf8)
    return report;
  Expected<std::string> migrated = encode_text(std::move(printed), encoding);
  std::optional<std::string> failure;
  // Either an encoding or a write failure fills `failure`. It overrides any skipped-statement
  // error text already in the report.
  if (!migrated) {
    failure = std::move(migrated).error().message;  // the source stays as it was
  } else {
    failure = write_file_atomically(output_path(path, context.config.output_mode), *migrated,
                                    context.config.fsync);
  }
  if (failure) report.error = fmt::format("Failed to write dbt model : {}", *failure);
  return report;
}

}  // namespace

// Any std::exception from the steps above is caught here, so one bad file still yields a report.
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
