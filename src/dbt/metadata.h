#pragma once
// Reading the dbt project into the index, and collecting the legacy SQL files to migrate.

#include <filesystem>
#include <vector>

#include "dbt/index.h"
#include "error/result.h"

namespace refwright::dbt {

// Reads dbt_project.yml, walks the model paths and indexes every model file.
Result<ResolutionIndex> build_index(const std::filesystem::path& project_dir);

// One file as given, or the *.sql files of a tree in walking order; never fails.
std::vector<std::filesystem::path> collect_sql_files(const std::filesystem::path& sql_path);

}  // namespace refwright::dbt
