#pragma once
// The command `refwright`: its options and the record they parse into.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace refwright::cli {

// One field per option; values are kept verbatim.
struct Cli {
  std::filesystem::path project_dir;
  std::filesystem::path sql_path;
  std::optional<std::filesystem::path> config;
  std::string dialect = "mssql";
  std::filesystem::path report_dir = ".";
};

// What the parser answers instead of a record: help or version text (status 0, standard output)
// or a usage error with its usage summary (status 2, standard error).
struct CliExit {
  int status = 0;
  std::string text;
};

// `args` has the layout of a process's argument vector: the program name (or path) comes first.
std::variant<Cli, CliExit> parse_command_line(const std::vector<std::string>& args);

// Prints the text on its stream, flushes both standard streams and ends the process.
[[noreturn]] void exit_process(const CliExit& exit);

}  // namespace refwright::cli
