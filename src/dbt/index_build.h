#pragma once
// Building the index of a dbt project's models.

#include <filesystem>

#include "dbt/index.h"
#include "error/result.h"

namespace refwright::dbt {

// Reads dbt_project.yml, walks the model paths and indexes every model file.
Result<ResolutionIndex> build_index(const std::filesystem::path& project_dir);

}  // namespace refwright::dbt
