#pragma once
// How many workers a run's pool gets.

#include <cstdint>
#include <optional>
#include <string_view>

namespace refwright::pipeline::runner {

// The largest pool a run builds: beyond it, threads exhaust the process instead of adding speed.
inline constexpr int kMaxWorkers = 1024;

// A positive whole number in decimal digits only (no sign, no blanks), saturating at the type's
// maximum; nothing otherwise.
std::optional<std::uint64_t> parse_worker_count(std::string_view text);

// One worker unless multithreading is on; then REFWRIGHT_NUM_THREADS when it holds a positive
// whole number, otherwise the processors available to the process. A setting above kMaxWorkers is
// a pool that cannot be built: InternalFault.
int worker_count(bool multithreading);

}  // namespace refwright::pipeline::runner
