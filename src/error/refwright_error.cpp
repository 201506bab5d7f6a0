/*
 * Builds each kind of error from a subject and an optional source message, and renders each kind
 * as one line. Path subjects are stored already in display form, so render only formats.
 */
#include "error/refwright_error.h"

#include <fmt/format.h>

#include "support/text.h"

namespace refwright {

RefwrightError RefwrightError::io(const std::filesystem::path& path, std::string source) {
  return RefwrightError(Kind::Io, display_path(path), std::move(source));
}

RefwrightError RefwrightError::dbt_project_not_found(const std::filesystem::path& path) {
  // The subject is the path the caller passes, which build_index gives as the project directory,
  // not the file.
  return RefwrightError(Kind::DbtProjectNotFound, display_path(path), {});
}

RefwrightError RefwrightError::yaml_parse(const std::filesystem::path& path, std::string source) {
  return RefwrightError(Kind::YamlParse, display_path(path), std::move(source));
}

// Here the subject is the script as given, not run through display_path.
RefwrightError RefwrightError::sql_parse(std::string script, std::string source) {
  return RefwrightError(Kind::SqlParse, std::move(script), std::move(source));
}

RefwrightError RefwrightError::unknown_dialect(std::string message) {
  return RefwrightError(Kind::UnknownDialect, std::move(message), {});
}

std::string RefwrightError::render() const {
  switch (kind_) {
    case Kind::Io:
      return fmt::format("Error I/O at {}: {}", subject_, source_);
    case Kind::DbtProjectNotFound:
      return fmt::format("Error : dbt_project.yml doesn't exist at {}", subject_);
    case Kind::YamlParse:
      return fmt::format("Error : Failed to parse YAML {}: {}", subject_, source_);
    case Kind::SqlParse:
      return fmt::format("Error : Failed to parse SQL in the script {}: {}", subject_, source_);
    case Kind::UnknownDialect:
      return fmt::format("Error : Unknown SQL dialect : {}", subject_);
  }
  // Reached only by a kind value outside the enumerators, and gives an empty message.
  return {};
}

}  // namespace refwright
