#pragma once
// Migrates all collected files on a worker pool built for the run; reports keep file-list order.

#include <filesystem>
#include <vector>

#include "pipeline/runner/run_context.h"
#include "sql/report/report.h"

namespace refwright::pipeline::runner {

std::vector<sql::report::FileReport> run(const std::vector<std::filesystem::path>& files,
                                         const RunContext& context);

}  // namespace refwright::pipeline::runner
