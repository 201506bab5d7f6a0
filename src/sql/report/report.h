#pragma once
// The account of a run, file by file: replacements, warnings, conflicts and errors.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace refwright::sql::report {

struct Replacement {
  std::string original;  // the reference text as written (quoting kept)
  std::string model;     // the model written into ref()
  bool operator==(const Replacement&) const = default;
};

struct Warning {
  std::string original;
  bool operator==(const Warning&) const = default;
};

struct ConflictRef {
  std::string original;
  std::vector<std::string> candidates;  // "name (path)", in index order
  bool operator==(const ConflictRef&) const = default;
};

struct FileReport {
  std::string file;
  std::vector<Replacement> replacements;
  std::vector<Warning> warnings;
  std::vector<ConflictRef> conflicts;
  std::optional<std::string> error;

  // `path_bytes` may hold invalid UTF-8: it becomes U+FFFD.
  static FileReport for_path(std::string_view path_bytes);
  bool operator==(const FileReport&) const = default;
};

struct MigrationReport {
  std::vector<FileReport> files;

  std::size_t total_replacements() const;
  std::size_t total_warnings() const;
  std::size_t total_conflicts() const;
};

}  // namespace refwright::sql::report
