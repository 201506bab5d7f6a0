/*
 * Decides the run's worker count from the multithreading flag, the REFWRIGHT_NUM_THREADS
 * environment variable and the processor count.
 */
#include "pipeline/runner/worker_count.h"

#include <fmt/format.h>
#include <oneapi/tbb/info.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "pipeline/runner/internal_fault.h"

namespace refwright::pipeline::runner {

std::optional<std::uint64_t> parse_worker_count(std::string_view text) {
  if (text.empty()) return std::nullopt;
  constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Saturates instead of wrapping: once the next step would exceed the maximum, the value sticks
    // there. So a twenty-digit string still parses, and is then rejected by the kMaxWorkers check.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  // "0" and "000" both count as no setting.
  if (value == 0) return std::nullopt;
  return value;
}

int worker_count(bool multithreading) {
  if (!multithreading) return 1;
  // An unset or unparsable variable, such as "-2" or " 4", falls through silently to the processor
  // count.
  if (const char* setting = std::getenv("REFWRIGHT_NUM_THREADS")) {
    if (const auto count = parse_worker_count(setting)) {
      if (*count > static_cast<std::uint64_t>(kMaxWorkers)) {
        throw InternalFault(fmt::format(
            "worker pool could not be built: REFWRIGHT_NUM_THREADS asks for {} workers, at most {} "
            "are supported",
            setting, kMaxWorkers));
      }
      return static_cast<int>(*count);
    }
  }
  // Guards against a non-positive concurrency report, so at least one worker is always used.
  return std::max(1, tbb::info::default_concurrency());
}

}  // namespace refwright::pipeline::runner
