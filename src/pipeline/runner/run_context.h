#pragma once
// What every file of a run shares with the workers, read-only while they run.

#include <filesystem>
#include <functional>
#include <string>

#include "config/schema.h"
#include "dbt/index.h"
#include "error/result.h"
#include "sql/normalizer/normalizer.h"
#include "sqlkit/dialect.h"

namespace refwright::pipeline::runner {

// The run's dialect, looked up once when the run starts: its descriptor, or the error each file
// reports. An unknown name fails every file, never the run, and a run without files reports
// nothing.
using RunDialect = Result<std::reference_wrapper<const sqlkit::Dialect>>;

// The dialect `name` stands for after Unicode lower-casing (never trimmed).
RunDialect resolve_dialect(const std::string& name);

struct RunContext {
  const std::filesystem::path& project_dir;
  const RunDialect& dialect;
  const dbt::ResolutionIndex& index;
  const sql::Normalizer& normalizer;
  const config::MigrateConfig& config;
};

}  // namespace refwright::pipeline::runner
