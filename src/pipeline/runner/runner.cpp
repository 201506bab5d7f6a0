#include "pipeline/runner/runner.h"

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <exception>
#include <optional>

#include "pipeline/runner/internal_fault.h"
#include "pipeline/runner/migrate_file.h"
#include "pipeline/runner/worker_count.h"

namespace refwright::pipeline::runner {

std::vector<sql::report::FileReport> run(const std::vector<std::filesystem::path>& files,
                                         const RunContext& context) {
  // Every slot exists before the workers start: each worker writes only the slots of its own
  // files, so no lock is needed and the order is the file list's whatever the finishing order.
  std::vector<sql::report::FileReport> reports(files.size());

  const int workers = worker_count(context.config.multithreading);
  std::optional<tbb::global_control> raised_limit;
  tbb::task_arena arena(workers);
  try {
    // The scheduler caps its threads at the processor count; a larger pool asked for explicitly
    // needs the cap raised for the length of the run.
    if (workers > tbb::info::default_concurrency()) {
      raised_limit.emplace(tbb::global_control::max_allowed_parallelism,
                           static_cast<std::size_t>(workers));
    }
    arena.initialize();
  } catch (const std::exception& error) {
    throw InternalFault(std::string("worker pool could not be built: ") + error.what());
  }

  arena.execute([&] {
    tbb::parallel_for(std::size_t{0}, files.size(),
                      [&](std::size_t i) { reports[i] = migrate_file(files[i], context); });
  });
  return reports;
}

}  // namespace refwright::pipeline::runner
