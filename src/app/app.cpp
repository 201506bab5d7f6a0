/*
 * Runs one command-line invocation from start to finish. It installs the logger and parses the
 * arguments; help, version and usage errors end the process at that point. It then loads the
 * optional configuration and runs the migration, using the report folder's creation as the gate
 * before any SQL file. Finally it prints a one-line summary on standard output and writes the
 * report files. Each failure along the way becomes one "Error : ..." line on standard error and
 * status 1.
 */
#include "app/app.h"

#include <fmt/format.h>

#include <cstdio>
#include <variant>

#include "app/logger.h"
#include "app/migration.h"
#include "cli/cli.h"
#include "config/schema.h"
#include "sql/report/report_files.h"

namespace refwright::app {
namespace {

// Output failures (a closed pipe) must not turn into faults: these writes are best effort.
void write_stream(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

int fail(const std::string& message) {
  write_stream(stderr, fmt::format("Error : {}\n", message));
  return 1;
}

}  // namespace

int run(const std::vector<std::string>& args) {
  install_logger();

  auto parsed = cli::parse_command_line(args);
  // exit_process never returns, so the std::get on the next line only ever meets a Cli.
  if (const auto* exit = std::get_if<cli::CliExit>(&parsed)) cli::exit_process(*exit);
  const cli::Cli& options = std::get<cli::Cli>(parsed);

  // Without --config every field keeps the MigrateConfig defaults.
  config::MigrateConfig config;
  if (options.config) {
    auto loaded = config::MigrateConfig::load(*options.config);
    if (!loaded) return fail(fmt::format("Invalid configuration : {}", loaded.error().render()));
    config = std::move(loaded).value();
  }

  // The report folder is made before any SQL file is touched.
  auto outcome = migrate_after(
      options.project_dir, options.sql_path, effective_dialect(config, options.dialect), config,
      [&options] { return sql::report::make_report_dir(options.report_dir); });
  if (const auto* error = std::get_if<RefwrightError>(&outcome)) return fail(error->render());
  if (const auto* stopped = std::get_if<Stopped>(&outcome)) return fail(stopped->message);
  // The two checks above leave only the report alternative, so this pointer is never null.
  const auto* report = std::get_if<sql::report::MigrationReport>(&outcome);

  // The summary is printed before the report files are written, so a failed write still shows the
  // totals and then returns 1.
  write_stream(stdout, fmt::format("Finished : {} replacement(s), {} warning(s), {} conflict(s)\n",
                                   report->total_replacements(), report->total_warnings(),
                                   report->total_conflicts()));

  if (auto failure = sql::report::write_report_files(*report, options.report_dir, config.fsync)) {
    return fail(*failure);
  }
  return 0;
}

}  // namespace refwright::app
