/*
 * Works out where a migrated file is written: in place for overwrite mode, otherwise next to the
 * source under a ".migrated" name.
 */
#include "pipeline/runner/file_paths.h"

#include "support/text.h"

namespace refwright::pipeline::runner {

namespace fs = std::filesystem;

fs::path output_path(const fs::path& file, config::OutputMode mode) {
  if (mode == config::OutputMode::Overwrite) return file;
  const std::string file_name = file.filename().native();
  const std::size_t dot = file_name.rfind('.');
  // A leading dot is not an extension, so ".env" counts as extensionless and becomes
  // ".env.migrated".
  const bool has_extension = dot != std::string::npos && dot != 0;
  fs::path result = file;
  // A non-UTF-8 extension is replaced outright, giving load.migrated. Otherwise ".migrated" is
  // appended to the whole name, so "load.sql" becomes "load.sql.migrated".
  if (has_extension && !is_valid_utf8(std::string_view(file_name).substr(dot + 1))) {
    result.replace_extension("migrated");
  } else {
    result.replace_filename(file_name + ".migrated");
  }
  return result;
}

}  // namespace refwright::pipeline::runner
