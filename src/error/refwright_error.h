#pragma once
// The one error type of the system. Each kind carries exactly what its fixed text needs; the text
// is the only form in which an error leaves the system.

#include <filesystem>
#include <string>

namespace refwright {

class RefwrightError {
 public:
  enum class Kind { Io, DbtProjectNotFound, YamlParse, SqlParse, UnknownDialect };

  // `source` is the message of the underlying error (use support/os_error.h for errno values).
  static RefwrightError io(const std::filesystem::path& path, std::string source);
  static RefwrightError dbt_project_not_found(const std::filesystem::path& path);
  static RefwrightError yaml_parse(const std::filesystem::path& path, std::string source);
  // SqlParse names the script name, which is already text.
  static RefwrightError sql_parse(std::string script, std::string source);
  static RefwrightError unknown_dialect(std::string message);

  Kind kind() const { return kind_; }
  // The fixed text of the kind, placeholders filled; may be called any number of times.
  std::string render() const;

 private:
  RefwrightError(Kind kind, std::string subject, std::string source)
      : kind_(kind), subject_(std::move(subject)), source_(std::move(source)) {}

  Kind kind_;
  std::string subject_;  // the path's display text, or the message of UnknownDialect
  std::string source_;
};

}  // namespace refwright
