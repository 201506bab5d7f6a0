#pragma once
// The names a migrated file goes by: its script name and the path its output is written to.

#include <filesystem>
#include <string>

#include "config/schema.h"

namespace refwright::pipeline::runner {

// The path relative to the project directory when the directory is a leading part of it (compared
// component by component), otherwise the whole path; lossy UTF-8 with "/" for every "\".
std::string script_name(const std::filesystem::path& file,
                        const std::filesystem::path& project_dir);

// The source itself, or in copy mode the source with ".migrated" added to its extension
// (load.sql.migrated, load.migrated, .env.migrated).
std::filesystem::path output_path(const std::filesystem::path& file, config::OutputMode mode);

}  // namespace refwright::pipeline::runner
