#pragma once
// The path a migrated file is written to.

#include <filesystem>

#include "config/schema.h"

namespace refwright::pipeline::runner {

// The source itself, or in copy mode the source with ".migrated" added to its extension
// (load.sql.migrated, load.migrated, .env.migrated).
std::filesystem::path output_path(const std::filesystem::path& file, config::OutputMode mode);

}  // namespace refwright::pipeline::runner
