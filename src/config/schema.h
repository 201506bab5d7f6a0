#pragma once
// The migration configuration file (conventionally migrate_config.yml) and its defaults.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "error/result.h"
#include "support/text_encoding.h"

namespace refwright::config {

enum class OutputMode { Overwrite, Copy };
// What a statement the parser cannot read costs: the whole file (the default), or only itself.
enum class OnParseError { SkipFile, SkipStatement };

// An explicit answer for one reference of one script, tried before the index.
struct ConflictRule {
  std::string script;
  std::string table;
  std::string model;
};

struct MigrateConfig {
  std::optional<std::string> dialect;
  std::optional<std::string> normalizer;
  std::vector<ConflictRule> conflicts;
  OutputMode output_mode = OutputMode::Overwrite;
  bool multithreading = false;
  bool allow_tree_fallback = false;
  // What SQL files without a byte-order mark are written in (key `encoding`, an ICU name).
  TextEncoding encoding;
  OnParseError on_parse_error = OnParseError::SkipFile;
  // Key `fsync`: each written file and its folder are synced before the write counts as done.
  bool fsync = false;

  // Reads the file as one YAML document. Io when it cannot be read as UTF-8, YamlParse otherwise.
  static Result<MigrateConfig> load(const std::filesystem::path& path);
};

}  // namespace refwright::config
