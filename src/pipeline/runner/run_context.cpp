/*
 * Turns the configured dialect name into the run's dialect descriptor, or into the UnknownDialect
 * error every file will report.
 */
#include "pipeline/runner/run_context.h"

#include <fmt/format.h>

#include "support/text.h"

namespace refwright::pipeline::runner {

RunDialect resolve_dialect(const std::string& name) {
  // Lower-casing first lets "MsSql" or "POSTGRES" match. The error message quotes the lowered
  // name, not the raw input.
  const std::string lower_name = unicode_lower(name);
  const std::optional<sqlkit::DialectKind> kind = sqlkit::dialect_from_name(lower_name);
  if (!kind) {
    return RefwrightError::unknown_dialect(fmt::format(
        "{} - use the dialect 'general' if your database isn't already supported.", lower_name));
  }
  return std::cref(sqlkit::dialect(*kind));
}

}  // namespace refwright::pipeline::runner
