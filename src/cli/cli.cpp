/*
 * Parses the process arguments with CLI11 into either a Cli record or a CliExit. CLI11's vector
 * overload of parse reads its arguments back to front, so the arguments are first reversed, the
 * program name is dropped and "--name=" is split. The parse fills OptionValues, which are then
 * copied into Cli. Help, version and every parse error come back as a CliExit holding the text
 * CLI11 would print. exit_process then prints that text and ends the process.
 */
#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace refwright::cli {
namespace {

constexpr const char* kDescription = "Migrate Legacy SQL codebase to dbt models";

std::string program_name(const std::vector<std::string>& args) {
  if (args.empty()) return "refwright";
  // A path such as "/opt/bin/refwright" shows as "refwright" in usage and version text; if the
  // filename part is empty, the argument is used as given.
  std::string name = std::filesystem::path(args.front()).filename().string();
  return name.empty() ? args.front() : name;
}

// CLI11 reads `--name=` as "no value here" and then swallows the next argument; an empty value
// written with "=" must stay an empty value, so it is split into the option and "".
std::vector<std::string> reversed_arguments(const std::vector<std::string>& args) {
  std::vector<std::string> result;
  result.reserve(args.size());
  // The loop stops above index 0, so the program name is left out of what CLI11 parses.
  for (std::size_t i = args.size(); i > 1; --i) {
    const std::string& arg = args[i - 1];
    // The size > 3 test keeps "--=" as it is. "--config=" pushes "" and then "--config"; read back
    // to front this gives the option followed by its empty value.
    if (arg.size() > 3 && arg.starts_with("--") && arg.find('=') == arg.size() - 1) {
      result.emplace_back();
      result.push_back(arg.substr(0, arg.size() - 1));
    } else {
      result.push_back(arg);
    }
  }
  return result;
}

struct OptionValues {
  std::string project_dir;
  std::string sql_path;
  std::string config;
  // These initial values are what capture_default_str shows in the help text.
  std::string dialect = "mssql";
  std::string report_dir = ".";
};

void define_options(CLI::App& app, OptionValues& values) {
  // Throw: a repeated option is a usage error, never a silent override.
  const auto once = CLI::MultiOptionPolicy::Throw;
  app.add_option("--project-dir", values.project_dir,
                 "Path to the root of the dbt project (who contains dbt_project.yml)")
      ->type_name("PROJECT_DIR")
      ->required()
      ->multi_option_policy(once);
  app.add_option("--sql-path", values.sql_path, "File .sql or directory with .sql files to migrate")
      ->type_name("SQL_PATH")
      ->required()
      ->multi_option_policy(once);
  app.add_option("--config", values.config, "Optional config file (migrate_config.yml)")
      ->type_name("CONFIG")
      ->multi_option_policy(once);
  app.add_option(
         "--dialect", values.dialect,
         "SQL Dialect used for the migration (used if absent from the config, default = \"mssql\")")
      ->type_name("DIALECT")
      ->capture_default_str()
      ->multi_option_policy(once);
  app.add_option("--report-dir", values.report_dir,
                 "Output folder used for the reports (JSON + CSV)")
      ->type_name("REPORT_DIR")
      ->capture_default_str()
      ->multi_option_policy(once);
}

}  // namespace

std::variant<Cli, CliExit> parse_command_line(const std::vector<std::string>& args) {
  const std::string name = program_name(args);
  const std::string usage =
      "Usage: " + name + " [OPTIONS] --project-dir PROJECT_DIR --sql-path SQL_PATH";

  CLI::App app{kDescription, name};
  app.set_help_flag("-h,--help", "Print help and exit");
  app.set_version_flag("-V,--version", name + " " + REFWRIGHT_VERSION, "Print version and exit");
  // Replaces CLI11's failure text so that every parse error ends with the usage line and a pointer
  // to --help.
  app.failure_message([usage](const CLI::App*, const CLI::Error& error) {
    return "error: " + std::string(error.what()) + "\n\n" + usage +
           "\n\nFor more information, try '--help'.\n";
  });

  OptionValues values;
  define_options(app, values);

  try {
    app.parse(reversed_arguments(args));
  } catch (const CLI::ParseError& error) {
    std::ostringstream out;
    std::ostringstream err;
    // app.exit writes help and version text to out and errors to err. Only help and version return
    // Success; every other code is reported as status 2.
    const int code = app.exit(error, out, err);
    if (code == static_cast<int>(CLI::ExitCodes::Success)) return CliExit{0, out.str()};
    return CliExit{2, err.str()};
  }

  Cli cli;
  cli.project_dir = values.project_dir;
  cli.sql_path = values.sql_path;
  // Checking count keeps an absent --config apart from an explicit empty one: "--config=" still
  // sets config to an empty path.
  if (app.count("--config") > 0) cli.config = values.config;
  cli.dialect = values.dialect;
  cli.report_dir = values.report_dir;
  return cli;
}

void exit_process(const CliExit& exit) {
  // Flushing the C++ streams first keeps anything already buffered there ahead of the exit text.
  std::cout.flush();
  std::cerr.flush();
  std::FILE* stream = exit.status == 0 ? stdout : stderr;
  std::fwrite(exit.text.data(), 1, exit.text.size(), stream);
  std::fflush(stdout);
  std::fflush(stderr);
  // std::exit runs static destructors and exit handlers but does not unwind the caller's stack.
  std::exit(exit.status);
}

}  // namespace refwright::cli
