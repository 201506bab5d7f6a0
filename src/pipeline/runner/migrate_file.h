#pragma once
// The migration of one SQL file, from reading to writing; never fails as a whole.

#include <filesystem>

#include "pipeline/runner/run_context.h"
#include "sql/report/report.h"

namespace refwright::pipeline::runner {

sql::report::FileReport migrate_file(const std::filesystem::path& path, const RunContext& context);

}  // namespace refwright::pipeline::runner
