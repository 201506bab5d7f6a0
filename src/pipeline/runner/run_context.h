#pragma once
// What every file of a run shares with the workers, read-only while they run.

#include <filesystem>
#include <string>

#include "config/schema.h"
#include "dbt/index.h"
#include "sql/normalizer/normalizer.h"

namespace refwright::pipeline::runner {

struct RunContext {
  const std::filesystem::path& project_dir;
  const std::string& dialect_name;  // the effective name, not yet matched against the dialect table
  const dbt::ResolutionIndex& index;
  const sql::Normalizer& normalizer;
  const config::MigrateConfig& config;
};

}  // namespace refwright::pipeline::runner
