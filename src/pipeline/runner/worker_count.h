#pragma once
// How many workers a run's pool gets.

#include <optional>
#include <string_view>

namespace refwright::pipeline::runner {

// A positive whole number in decimal digits only (no sign, no blanks), or nothing.
std::optional<int> parse_worker_count(std::string_view text);

// One worker unless multithreading is on; then REFWRIGHT_NUM_THREADS when it holds a positive
// whole number, otherwise the processors available to the process.
int worker_count(bool multithreading);

}  // namespace refwright::pipeline::runner
